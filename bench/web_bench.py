#!/usr/bin/python3
"""Speed and size of the web build in headless Chromium as a phone (390 x 844, DPR 2).

Prints the gzipped size of reefrun.wasm + .js + .data, the time from navigation to the game's first
frame against the same browser's time for a minimal WebGL 2 page served beside it (the floor), and
the frame times of a running level (median and 99th percentile of the interval between frames and
of the frame callback's own work; the level steps 0.02 s a frame). A script, not a test: it asserts
nothing.

Usage: bench/web_bench.py [BUILD_WEB_DIR]   (default build/web)"""

import asyncio
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from phone_browser import Phone, Server  # noqa: E402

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


async def run(build):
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
    server.close()
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    asyncio.run(run(sys.argv[1] if len(sys.argv) > 1 else "build/web"))
