#!/usr/bin/python3
"""Speed and size of the web build in headless Chromium as a phone (390 x 844, DPR 2).

Prints the gzipped size of reefrun.wasm + .js + .data, the time from navigation to the game's first
frame against the same browser's time for a minimal WebGL 2 page served beside it (the floor), and
the frame times of a running level (median and 99th percentile of the interval between frames and
of the frame callback's own work; the level steps 0.02 s a frame); the frames drawn per second of
game while paused and while the page is hidden; the game's own cost of a running frame timed inside
the module (the engine's frame less Bullet's step, the bot playing level 1 with seed 7) against the
native build's in the same run (bench/level_bench, the same level, bot and seed); and the module's
memory and the page's JavaScript heap over a run of the bot through all the levels. A script, not a
test: it asserts nothing.

Usage: bench/web_bench.py [BUILD_WEB_DIR [NATIVE_LEVEL_BENCH]]
       (default build/web and build/bench/bench/level_bench)"""

import asyncio
import functools
import gzip
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from phone_browser import Phone, QuietHandler, Server  # noqa: E402

# The module's heap may grow to this over a run through all the levels: a phone's browser ends a
# tab that takes much more.
HEAP_BUDGET_MB = 64
FRAMES_PER_SECOND = 50  # game frames per second of game time with ?fixedstep
# Tells the page it is hidden or shown, as the browser would when it goes to the background.
PAGE_VISIBILITY = ("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s}), "
                   "Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '%s'}), "
                   "document.dispatchEvent(new Event('visibilitychange')), 1")


class IsolatedHandler(QuietHandler):
    """Serves the page cross-origin isolated: the browser's clock then reads to 5 us, not 100."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


class IsolatedServer:
    """Serves `folder` on 127.0.0.1 (a free port), cross-origin isolated, in a background thread."""

    def __init__(self, folder):
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(IsolatedHandler, directory=folder))
        self.url = "http://127.0.0.1:%d/" % self._httpd.server_address[1]
        threading.Thread(target=self._httpd.serve_forever, daemon=True).start()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()


def native_running_frame(level_bench):
    """The native build's game cost of a running frame of level 1 (mean and median, us)."""
    if not os.path.exists(level_bench):
        return None
    out = subprocess.run([level_bench, "--benchmark_filter=BM_RunningFrameAgainstPhysics/1/",
                          "--benchmark_format=json"], capture_output=True, text=True, check=False).stdout
    try:
        b = json.loads(out)["benchmarks"][0]
    except (ValueError, KeyError, IndexError):
        return None
    return b["game_us"], b["game_median_us"]


async def game_frames(phone, seconds):
    """Waits `seconds` of game frames (counted, not timed) and returns the frames drawn in them."""
    drawn = (await phone.state())["framesDrawn"]
    await phone.next_frames(int(seconds * FRAMES_PER_SECOND))
    return (await phone.state())["framesDrawn"] - drawn

MINIMAL = """<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas><script>
const c = document.getElementById("c"); c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl2");
requestAnimationFrame(() => { gl.clearColor(0, 0.3, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  performance.mark("reefrun-first-frame"); });
</script>"""

FIRST_FRAME = "(performance.getEntriesByName('reefrun-first-frame')[0] || {}).startTime"


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


async def first_frame(phone, url):
    await phone.navigate(url)
    return await phone.wait_for(FIRST_FRAME, 120, "the first frame of " + url, poll=0.05)


async def run(build, level_bench):
    folder = tempfile.mkdtemp(prefix="reefrun-web-bench-")
    for name in ("index.html", "reefrun.js", "reefrun.wasm", "reefrun.data"):
        shutil.copy(os.path.join(build, name), folder)
    with open(os.path.join(folder, "minimal.html"), "w") as f:
        f.write(MINIMAL)
    total = 0
    for name in ("reefrun.wasm", "reefrun.js", "reefrun.data"):
        with open(os.path.join(build, name), "rb") as f:
            size = len(gzip.compress(f.read(), 9))
        total += size
        print("%-13s %7.0f KB gzipped" % (name, size / 1024))
    print("%-13s %7.0f KB gzipped" % ("together", total / 1024))

    server = Server(folder)
    async with Phone() as phone:
        # The minimal page before and after the game: whichever comes first pays for starting the
        # browser's GPU process, so the floor is their mean.
        for label in ("cold", "warm"):
            before = await first_frame(phone, server.url + "minimal.html")
            game = await first_frame(phone, server.url + "index.html")
            after = await first_frame(phone, server.url + "minimal.html")
            floor = (before + after) / 2
            print("first frame (%s): game %.0f ms, minimal WebGL page %.0f / %.0f ms, ratio %.1f"
                  % (label, game, before, after, game / floor))
        # The running level steps 0.02 s of game a frame (as a phone at 50 fps would), so a slow
        # software renderer still gets frames of a level in play to measure.
        await phone.navigate(server.url + "index.html?fixedstep&seed=14")
        await phone.wait_for("window.reefrun && window.Module && Module.calledRun && reefrun.state().title", 120,
                             "the title panel")
        play = await phone.wait_for("reefrun.state().controls.PlayButton", 30, "PLAY")
        await phone.tap(play["x"], play["y"])
        await phone.wait_for("reefrun.state().playing", 10, "the run")
        # Only the frames of the running level count: up to 300 of them (or 60 s), until the run ends.
        first = (await phone.state())["frame"]
        last, deadline = first, time.monotonic() + 60
        while time.monotonic() < deadline and last - first < 300:
            state = await phone.state()
            if state.get("losePanel") or state.get("won"):
                break
            last = state["frame"]
            await asyncio.sleep(0.1)
        times = await phone.evaluate("reefrun.frameTimes()")
        now = (await phone.state())["frame"]
        end = len(times["interval"]) - (now - last)
        begin = max(0, end - (last - first))
        interval, work = times["interval"][begin:end], times["work"][begin:end]
        print("running level (%d frames): interval median %.1f ms, p99 %.1f ms; work median %.1f ms, p99 %.1f ms"
              % (len(interval), statistics.median(interval), percentile(interval, 99), statistics.median(work),
                 percentile(work, 99)))

        # Paused once the panel has come in, then also hidden: frames drawn per second of game.
        await phone.navigate(server.url + "index.html?fixedstep&seed=14")
        await phone.wait_for("window.reefrun && window.Module && Module.calledRun && reefrun.state().title", 120,
                             "the title panel")
        play = await phone.wait_for("reefrun.state().controls.PlayButton", 30, "PLAY")
        await phone.tap(play["x"], play["y"])
        pause = await phone.wait_for("reefrun.state().controls.PauseButton", 30, "PAUSE")
        await phone.tap(pause["x"], pause["y"])
        await phone.wait_for("reefrun.state().timeScale == 0", 30, "the pause")
        await phone.next_frames(2 * FRAMES_PER_SECOND)
        paused = await game_frames(phone, 4) / 4
        await phone.evaluate(PAGE_VISIBILITY % ("true", "hidden"))
        hidden = await game_frames(phone, 4) / 4
        print("frames drawn per second of game: paused %.2f, paused and hidden %.2f (goal <= 1)" % (paused, hidden))

    # The bot through all the levels in a small page (drawing is no part of these figures): the
    # running frames of level 1 for their cost, the memory all the way.
    native = native_running_frame(level_bench)
    isolated = IsolatedServer(folder)
    async with Phone() as phone:
        await phone.send("Emulation.setDeviceMetricsOverride", width=120, height=260, deviceScaleFactor=1,
                         mobile=True)
        await phone.navigate(isolated.url + "index.html?fixedstep&autoplay&seed=7")
        await phone.wait_for("window.reefrun && window.Module && Module.calledRun && reefrun.state().playing", 120,
                             "the bot's run of level 1")
        first = (await phone.state())["frame"]
        last = first
        while last - first < 590:
            state = await phone.state()
            if not state.get("playing") or state.get("won") or state.get("losePanel"):
                break
            last = state["frame"]
            await asyncio.sleep(0.05)
        times = await phone.evaluate("reefrun.frameTimes()")
        now = (await phone.state())["frame"]
        end = len(times["engine"]) - (now - last)
        begin = max(0, end - (last - first))
        game = [e - b for e, b in zip(times["engine"][begin:end], times["bullet"][begin:end])]
        clock = await phone.evaluate("crossOriginIsolated")
        if game:
            wasm_mean, wasm_median = statistics.mean(game), statistics.median(game)
            line = ("running frame, level 1, game's own cost in the module (%d frames%s): mean %.1f us, median %.1f us"
                    % (len(game), "" if clock else ", clock to 100 us", wasm_mean, wasm_median))
            if native:
                line += "; native %.1f / %.1f us; wasm / native %.2f (mean), %.2f (median) (goal <= 1.5)" % (
                    native[0], native[1], wasm_mean / native[0], wasm_median / native[1] if native[1] else 0)
            print(line)
        # Each level won moves the saved level on; the run ends when the tenth is won (or after
        # ten minutes).
        heap = in_use = js_heap = 0
        start_level = (await phone.state())["settings"]["currentLvl"]
        won = 0
        started = time.monotonic()
        state = {}
        while time.monotonic() < started + 600:
            try:
                state = await phone.state()
                js_heap = max(js_heap, (await phone.send("Runtime.getHeapUsage"))["usedSize"])
            except (TimeoutError, asyncio.TimeoutError, RuntimeError):
                continue  # the page is busy (a level loading on a slow machine): ask again
            heap = max(heap, state["heapBytes"])
            in_use = max(in_use, state["heapInUseBytes"])
            won = max(won, state["settings"]["currentLvl"] - start_level)
            if state.get("quit") or won >= 10 or (won >= 9 and state.get("won")):
                break
            await asyncio.sleep(0.25)
        print("memory over the bot's run (%d levels won in %.0f s): module heap %.1f MB (budget %d MB; in use at "
              "most %.1f MB), page's JS heap at most %.1f MB"
              % (won + (1 if state.get("won") and won >= 9 else 0), time.monotonic() - started, heap / 2**20,
                 HEAP_BUDGET_MB, in_use / 2**20, js_heap / 2**20))
    isolated.close()
    server.close()
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    asyncio.run(run(sys.argv[1] if len(sys.argv) > 1 else "build/web",
                    sys.argv[2] if len(sys.argv) > 2 else "build/bench/bench/level_bench"))
