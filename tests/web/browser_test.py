#!/usr/bin/python3
"""The web build played in a real browser: headless Chromium as a phone (390 x 844, DPR 2, touch).

Serves build/web on 127.0.0.1, waits for the title panel, buys an upgrade and taps PLAY with touches,
steers with sideways drags (checked in the game's state and in screenshots), sends the page out of
focus (the game pauses) and saves the recorded run from the pause panel's save control, plays on
until the run is won or lost, reloads and checks that the progress survived, and ends with the quit
control (the page's end screen replaces the canvas).

Then, as an installed app on a fresh browser: Chromium finds the page installable; after one visit
the server goes offline and the page starts again from what the service worker kept and plays a
level to its end (steering from the bar beside the game on a tablet-sized screen); a new version
served over the old one is the one running after the next start, with the progress kept; held
sideways the phone shows the screen that asks for it upright; damaged progress and storage that
refuses writes are told on the page; and no error reached the console.

The page runs with "?fixedstep": every browser frame is one 0.02 s step of the game, so a slow
software-rendered browser plays the same game, only slower, and every wait below counts the game's
frames, not the clock. Each touch waits until the game has taken it.

Usage: tests/web/browser_test.py BUILD_WEB_DIR OUTPUT_DIR   (screenshots go to OUTPUT_DIR)"""

import asyncio
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from phone_browser import PHONE, Phone, QuietHandler, Server  # noqa: E402

PAGE = "index.html?fixedstep&seed=14"
# Loading is the browser's own work: generous limits for two cores rendering in software.
START_SECONDS = 300
# Tells the page it is hidden or shown, as the browser would when it goes to the background.
PAGE_VISIBILITY = ("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s}), "
                   "Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '%s'}), "
                   "document.dispatchEvent(new Event('visibilitychange')), 1")
FRAMES_PER_SECOND = 50  # game frames per second of game time with ?fixedstep
SMALL = 0.25  # screenshots for checks: a quarter of the CSS size, quick to decode
# A line the game logs at error level on purpose on every move step while a scene sets the
# dragging flag (no scene of the game does); a console error of it is no failure.
DRAG_LINE = "Trueaaa"


# Numbers the page writes the way the rank ladder writes its count, and the texts the desktop build
# writes for them (tests/platform/shortest_float_test.cpp holds the desktop to the same texts).
FIXED_TEXTS = ["9970", "10000", "1e+05", "33555512", "0.1", "1.5", "1e-04", "-0.48"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


STARTED = time.monotonic()


def say(text):
    print("browser test (%3.0f s): %s" % (time.monotonic() - STARTED, text), flush=True)


def desktop_count_text(n):
    """The desktop's text of a whole number below 2**24 written as a float, as the ladder writes its
    count: its shortest digits in fixed or scientific form, whichever is shorter (fixed on a tie)."""
    fixed = str(abs(n))
    digits = fixed.rstrip("0") or "0"
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + "e+%02d" % (len(fixed) - 1)
    return ("-" if n < 0 else "") + (fixed if len(fixed) <= len(scientific) else scientific)


def fish_colour(r, g, b):
    """The first two forms' bodies: orange, or vivid blue (a gate early in the level may evolve
    the fish). The track is sand and wood, the water a duller blue."""
    return (r > 200 and 70 < g < 170 and b < 90) or (b > 170 and b - g > 60 and r < 110)


def fish_centre_x(image, near):
    """Where (0..1 of the width) the player's fish is on a screenshot: the fish-coloured shape in
    the band of the screen where it swims that lies nearest `near` (other fish may share it)."""
    columns = {}
    for y in range(int(image.height * 0.55), int(image.height * 0.62)):
        for x in range(image.width):
            r, g, b = image.pixel(x, y)
            if fish_colour(r, g, b):
                columns[x] = columns.get(x, 0) + 1
    shapes, last = [], None
    for x in sorted(columns):
        if last is None or x - last > 3:
            shapes.append([])
        shapes[-1].append(x)
        last = x
    shapes = [xs for xs in shapes if len(xs) > 3]
    check(shapes, "no fish in the band of the screenshot where the player swims")
    centres = [sum(xs) / len(xs) / image.width for xs in shapes]
    return min(centres, key=lambda c: abs(c - near))


async def control(phone, name, seconds=5):
    return await phone.wait_game("reefrun.state().controls.%s" % name, seconds * FRAMES_PER_SECOND, name + " on screen")


async def title_shown(phone, what):
    """Waits for the title panel of a fresh page (a page that is being replaced carries a mark)."""
    await phone.wait_for("!window.leaving && window.reefrun && window.Module && Module.calledRun && "
                         "reefrun.state().title !== undefined", START_SECONDS, what)
    await phone.wait_game("reefrun.state().title", 10 * FRAMES_PER_SECOND, what)


async def player_x(phone):
    return (await phone.state())["player"]["x"]


async def steer(phone, dx, out, name):
    """Drags sideways by dx CSS pixels with the first finger while a second finger rests on the
    screen (the first one steers); returns the fish's sideways move in the game and a small
    screenshot taken afterwards."""
    before_x = await player_x(phone)
    y, rest = PHONE["height"] * 0.62, (50, PHONE["height"] * 0.35)
    x = PHONE["width"] / 2 - dx / 2
    await phone.touch("touchStart", [(1, x, y)])
    await phone.touch("touchStart", [(1, x, y), (2, *rest)])
    await phone.touch("touchMove", [(1, x + dx, y), (2, *rest)])
    await phone.touch("touchEnd", [])
    await phone.next_frames(10)  # the body eases towards its new offset
    moved = await player_x(phone) - before_x
    return moved, await phone.screenshot(os.path.join(out, name + ".png"), SMALL)


async def save_run(phone, out):
    """The run so far as the page recorded it: read through the page's hook, then saved as a player
    saves it, with the control the panel offers. The saved file is kept as OUTPUT_DIR/touch-run.replay
    (the desktop build replays it: tests/web/cross_platform_replays.py)."""
    text = await phone.evaluate("reefrun.lastRun()")
    check(text.startswith("reefrun-replay ") and "\nend " in text, "the page's recording is no replay: %r" % text[:60])
    check("\np d " in text and "\nfocus lost\n" in text, "the recording lacks the touches or the focus loss")
    await phone.wait_for("getComputedStyle(document.getElementById('save-run')).display != 'none'", 30,
                         "the save control over the panel")
    for name in os.listdir(out):
        if name.endswith(".replay"):
            os.remove(os.path.join(out, name))
    await phone.send("Page.setDownloadBehavior", behavior="allow", downloadPath=os.path.abspath(out))
    x, y = await phone.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                "(document.getElementById('save-run').getBoundingClientRect())")
    point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
    await phone.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    await phone.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    deadline = time.monotonic() + 30
    while True:
        saved = [n for n in os.listdir(out) if n.startswith("reefrun-") and n.endswith(".replay")]
        if saved:
            break
        check(time.monotonic() < deadline, "the save control downloaded no replay")
        await asyncio.sleep(0.2)
    path = os.path.join(out, "touch-run.replay")
    os.replace(os.path.join(out, saved[0]), path)
    with open(path) as f:
        check(f.read().startswith("reefrun-replay "), "the downloaded file is no replay")
    say("the run was saved from the panel (%d bytes recorded)" % os.path.getsize(path))


async def run(build, out):
    server = Server(build)
    async with Phone() as phone:
        t0 = time.monotonic()
        await phone.navigate(server.url + PAGE)
        await title_shown(phone, "the title panel")
        say("title panel after %.1f s" % (time.monotonic() - t0))
        size = await phone.evaluate("[canvas.width, canvas.height, innerWidth, innerHeight]")
        check(size == [PHONE["width"] * 2, PHONE["height"] * 2, PHONE["width"], PHONE["height"]],
              "the canvas should fill the phone at 2 pixels per CSS pixel, got %s" % size)
        check(await phone.evaluate("getComputedStyle(loading).display") == "none", "loading screen still shown")
        title = await phone.screenshot(os.path.join(out, "title.png"))
        check(title.distinct_colours() > 40, "the title screenshot is nearly blank")

        start = await phone.state()
        balance = start["balance"]
        power = await control(phone, "PowerUpgrade")
        await phone.tap(power["x"], power["y"])
        await phone.wait_game("reefrun.state().balance < %d" % balance, FRAMES_PER_SECOND, "the upgrade to be bought")
        bought = await phone.state()
        check(bought["settings"]["totalDiamond"] == bought["balance"], "the new balance was not saved: %s" % bought)
        # Numbers are drawn as on the desktop: the balance, and the float texts the ladder uses.
        await phone.wait_game("(s => s.texts.balance === String(s.balance))(reefrun.state())", FRAMES_PER_SECOND,
                              "the balance drawn as the desktop draws it")
        check(bought["texts"]["fixed"] == FIXED_TEXTS,
              "numbers written otherwise than on the desktop: %s, not %s" % (bought["texts"]["fixed"], FIXED_TEXTS))

        # PLAY, and straight away (before the first gap) steer onto its right-hand connector, then a
        # little back. The fish starts where the title shows it.
        centre = fish_centre_x(await phone.screenshot(scale=SMALL), 0.5)
        play = await control(phone, "PlayButton")
        await phone.tap(play["x"], play["y"])
        await phone.wait_game("reefrun.state().playing", FRAMES_PER_SECOND, "the run to start after PLAY")
        moved, shot = await steer(phone, 150, out, "drag-right")
        right = fish_centre_x(shot, centre)
        say("drag right: fish %+.2f sideways, %+.3f of the screen's width" % (moved, right - centre))
        check(moved > 0.3 and right - centre > 0.02, "a drag to the right should move the fish right")
        # (By now a gate may have changed the fish's form and colour: the game's state tells.)
        moved, _ = await steer(phone, -50, out, "drag-left")
        say("drag left: fish %+.2f sideways" % moved)
        check(moved < -0.2, "a drag to the left should move the fish left")
        await phone.screenshot(os.path.join(out, "running.png"))
        await phone.wait_game("(s => s.texts.score === String(s.score))(reefrun.state())", FRAMES_PER_SECOND,
                              "the score drawn as the desktop draws it")

        # The page loses focus (headless Chromium never hides a page, so the blur the browser sends
        # then is dispatched by hand): the game pauses.
        await phone.evaluate("window.dispatchEvent(new FocusEvent('blur')), 1")
        await phone.wait_game("reefrun.state().timeScale == 0 && reefrun.state().controls.ResumeButton",
                              FRAMES_PER_SECOND, "the pause panel after the page lost focus")
        await phone.screenshot(os.path.join(out, "paused.png"))
        # Once the pause panel has come in nothing on screen changes: no frame is drawn again, nor
        # while the page is hidden (headless Chromium never hides one: the page is told it is). At
        # most one frame a second, counted in the game's frames, not in time.
        await phone.next_frames(2 * FRAMES_PER_SECOND)
        for hidden in (False, True):
            if hidden:
                await phone.evaluate(PAGE_VISIBILITY % ("true", "hidden"))
            drawn = (await phone.state())["framesDrawn"]
            await phone.next_frames(2 * FRAMES_PER_SECOND)
            drawn = (await phone.state())["framesDrawn"] - drawn
            say("frames drawn in 2 s of game, paused%s: %d" % (" and hidden" if hidden else "", drawn))
            check(drawn <= 2, "a still page drew %d frames in 2 s of game (hidden: %s)" % (drawn, hidden))
        drawn = (await phone.state())["framesDrawn"]
        await phone.evaluate(PAGE_VISIBILITY % ("false", "visible"))
        await phone.next_frames(2)
        check((await phone.state())["framesDrawn"] > drawn, "the page shown again was not drawn")
        await save_run(phone, out)  # the pause panel offers the save control; time stands still
        resume = await control(phone, "ResumeButton")
        await phone.tap(resume["x"], resume["y"])
        await phone.wait_game("reefrun.state().timeScale > 0", FRAMES_PER_SECOND, "the run to resume")
        say("pause on losing focus and resume worked")

        await phone.wait_game("(s => s.won || s.losePanel)(reefrun.state())", 120 * FRAMES_PER_SECOND, "the run to end")
        end = await phone.state()
        outcome = "won" if end["won"] else "lost"
        if end["won"]:
            await phone.wait_game("reefrun.state().winPanel", 5 * FRAMES_PER_SECOND, "the win panel")
            await phone.screenshot(os.path.join(out, "panel-won.png"))
            # The reward panel pays the score and, 3 s later, opens the next level's title. Until then
            # the rank ladder counts to the new rank: every count it draws is the desktop's text.
            counts = set()
            for _ in range(10 * FRAMES_PER_SECOND // 5):
                shown = await phone.state()
                if shown.get("title") and shown["settings"]["currentLvl"] > start["settings"]["currentLvl"]:
                    break
                if "rank" in shown["texts"]:
                    counts.add(shown["texts"]["rank"])
                await phone.next_frames(5)
            check(counts, "the rank ladder drew no count")
            for text in sorted(counts):
                try:
                    expected = desktop_count_text(round(float(text)))
                except ValueError:
                    expected = "a number"
                check(text == expected, "the ladder drew its count as %r where the desktop draws %r" % (text, expected))
            say("the ladder counted %d ranks, drawn as on the desktop (%s .. %s)" % (len(counts), min(counts), max(counts)))
            await phone.wait_game("(s => s.title && s.settings.currentLvl > %d)(reefrun.state())"
                                  % start["settings"]["currentLvl"], 10 * FRAMES_PER_SECOND, "the next level")
        else:
            await phone.next_frames(FRAMES_PER_SECOND)
            await phone.screenshot(os.path.join(out, "panel-lost.png"))
        kept = (await phone.state())["settings"]
        say("the run was %s; progress before reload: %s" % (outcome, kept))

        await phone.evaluate("window.leaving = true")
        await phone.reload()
        await title_shown(phone, "the title panel after reload")
        after = await phone.state()
        check(after["settings"] == kept, "progress lost on reload: %s became %s" % (kept, after["settings"]))
        # The title shows the balance a few frames after it appears.
        await phone.wait_game("reefrun.state().balance == %d" % kept["totalDiamond"], FRAMES_PER_SECOND,
                              "the kept balance on the title")
        if end["won"]:
            check(kept["currentLvl"] > start["settings"]["currentLvl"], "a won level did not advance: %s" % kept)
        say("progress survived the reload: %s" % after["settings"])

        play = await control(phone, "PlayButton")
        await phone.tap(play["x"], play["y"])
        pause = await control(phone, "PauseButton")
        await phone.tap(pause["x"], pause["y"])
        quit_game = await control(phone, "QuitButton")
        await phone.tap(quit_game["x"], quit_game["y"])
        await phone.wait_for("getComputedStyle(document.getElementById('ended')).display != 'none'", 60,
                             "the end screen after QUIT GAME")
        await phone.screenshot(os.path.join(out, "ended.png"))
        check(await phone.evaluate("getComputedStyle(document.getElementById('save-run')).display") == "none",
              "the save control of the panels stays over the end screen")
        check(await phone.evaluate("getComputedStyle(document.getElementById('save-run')).display") == "none",
              "the save control of the panels stays over the end screen")

        errors = [line for line in phone.console
                  if line.startswith("exception:") or ("[error]" in line and DRAG_LINE not in line)]
        check(not errors, "the page reported errors:\n  " + "\n  ".join(errors))
        errors = console_errors(phone)
        check(not errors, "the console showed errors over the run:\n  " + "\n  ".join(errors))
    server.close()


def console_errors(phone):
    """What the console showed as errors, but the game's own error line on every step of a drag and
    the browser's note that the origin keeps no leaderboard (a static host answers the page's
    question for one with 404, or nothing while offline)."""
    return [line for line in phone.errors if DRAG_LINE not in line and not line.endswith("/api/version)")]


class SiteServer:
    """Serves a copy of the web build that the test may change, on 127.0.0.1, and can go offline:
    while it is, every request is answered by closing the connection, as with no network."""

    def __init__(self, build):
        self.folder = tempfile.mkdtemp(prefix="reefrun-site-")
        shutil.copytree(build, self.folder, dirs_exist_ok=True)
        self.offline = False
        self.refused = 0
        site = self

        class Handler(QuietHandler):
            def handle_one_request(self):
                if site.offline:
                    site.refused += 1
                    self.close_connection = True
                    return
                super().handle_one_request()

        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=self.folder))
        self.url = "http://127.0.0.1:%d/" % self._httpd.server_address[1]
        threading.Thread(target=self._httpd.serve_forever, daemon=True).start()

    def version(self):
        with open(os.path.join(self.folder, "sw.js")) as f:
            worker = f.read()
        return (re.search(r'const VERSION = "(\w+)"', worker).group(1),
                len(re.search(r"const FILES = \[(.*)\]", worker).group(1).split(",")))

    def serve_next_version(self):
        """A new build over the old one: the game's script changed (it marks the page), and the
        build's own stamping gives it a new version."""
        with open(os.path.join(self.folder, "reefrun.js"), "a") as f:
            f.write("\nwindow.reefrunNextBuild = true;\n")
        web = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web")
        subprocess.run(["cmake", "-DWEB=" + web, "-DOUT=" + self.folder, "-P", os.path.join(web, "stamp_offline.cmake")],
                       check=True)

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()
        shutil.rmtree(self.folder, ignore_errors=True)


TABLET = {"width": 768, "height": 1024, "deviceScaleFactor": 1, "mobile": True}
SIDEWAYS = {"width": PHONE["height"], "height": PHONE["width"], "deviceScaleFactor": 2, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}}


async def screen(phone, metrics):
    await phone.send("Emulation.setDeviceMetricsOverride", **metrics)
    await phone.wait_for("innerWidth == %d && innerHeight == %d" % (metrics["width"], metrics["height"]), 10,
                         "the page at %d x %d" % (metrics["width"], metrics["height"]))


async def installable(phone):
    errors = (await phone.send("Page.getInstallabilityErrors"))["installabilityErrors"]
    check(errors == [], "Chromium does not find the page installable: %s" % errors)
    say("installable: Chromium reports no installability errors")


async def kept_for_offline(phone, files):
    kept = ("navigator.serviceWorker.getRegistration().then(r => r && r.active && r.active.state == 'activated' &&"
            " caches.open('reefrun-' + reefrun.version).then(c => c.keys()).then(k => k.length == %d))" % files)
    await phone.wait_for(kept, 120, "the service worker to keep the game's %d files" % files)


async def play_offline_to_the_end(phone, server, out):
    server.offline = True
    await phone.evaluate("window.leaving = true")
    await phone.reload()
    await title_shown(phone, "the title panel with the server offline")
    await phone.screenshot(os.path.join(out, "offline-title.png"))
    # Progress made offline (an upgrade bought), to be kept over the update that follows.
    balance = (await phone.state())["balance"]
    power = await control(phone, "PowerUpgrade")
    await phone.tap(power["x"], power["y"])
    await phone.wait_game("(d => d >= 0 && d < %d)(reefrun.state().settings.totalDiamond)" % balance,
                          FRAMES_PER_SECOND, "the upgrade bought offline to be saved")
    play = await control(phone, "PlayButton")
    await phone.tap(play["x"], play["y"])
    await phone.wait_game("reefrun.state().playing", FRAMES_PER_SECOND, "the offline run to start after PLAY")
    # A tablet: the game between bars. A drag that starts on the left bar steers.
    await screen(phone, TABLET)
    before_x = await player_x(phone)
    y = TABLET["height"] * 0.62
    await phone.touch("touchStart", [(1, 20, y)])
    await phone.touch("touchMove", [(1, 20 + 150, y)])
    await phone.touch("touchEnd", [])
    await phone.next_frames(10)
    moved = await player_x(phone) - before_x
    say("offline: a drag from the bar of a tablet moved the fish %+.2f sideways" % moved)
    check(moved > 0.3, "a drag that starts on the bar beside the game should steer")
    await phone.screenshot(os.path.join(out, "offline-tablet.png"))
    await screen(phone, PHONE)
    await phone.wait_game("(s => s.won || s.losePanel)(reefrun.state())", 120 * FRAMES_PER_SECOND,
                          "the offline run to end")
    end = await phone.state()
    await phone.screenshot(os.path.join(out, "offline-end.png"))
    check(server.refused > 0, "the page asked nothing of the server while it was offline: was it?")
    say("offline: started with the server refusing %d requests, the run was %s"
        % (server.refused, "won" if end["won"] else "lost"))
    server.offline = False


async def next_version_after_the_next_start(phone, server, out):
    old_version, _ = server.version()
    kept = (await phone.state())["settings"]
    check(kept["totalDiamond"] >= 0, "no progress was saved before the update: %s" % kept)
    server.serve_next_version()
    new_version, _ = server.version()
    check(new_version != old_version, "the stamping gave the changed build no new version")
    # This start finds the new version and keeps it waiting: the old one plays on, whole.
    await phone.evaluate("window.leaving = true")
    await phone.reload()
    await title_shown(phone, "the title panel after the new version was served")
    check(await phone.evaluate("reefrun.version") == old_version, "the new version ran before the next start")
    await phone.wait_for("navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))", 120,
                         "the new version to be downloaded and waiting")
    # The next start runs the new version, every file of it, and the progress is what it was.
    await phone.evaluate("window.leaving = true")
    await phone.reload()
    await title_shown(phone, "the title panel of the new version")
    running = await phone.evaluate("[reefrun.version, !!window.reefrunNextBuild]")
    workers = await phone.evaluate("navigator.serviceWorker.getRegistration().then(r => JSON.stringify("
                                   "{controlled: !!navigator.serviceWorker.controller, waiting: !!r.waiting,"
                                   " active: r.active && r.active.state}))")
    check(running == [new_version, True], "after the next start the page runs %s, not the new version %s "
          "(service workers: %s; the page's last lines: %s)"
          % (running, new_version, workers, await phone.evaluate("reefrun.log.slice(-8)")))
    after = (await phone.state())["settings"]
    check(after == kept, "progress lost over the update: %s became %s" % (kept, after))
    await phone.screenshot(os.path.join(out, "next-version.png"))
    say("the new version %s runs after the next start; progress kept: %s" % (new_version, after))


async def sideways(phone, out):
    turn = "getComputedStyle(document.getElementById('turn')).display != 'none'"
    await screen(phone, SIDEWAYS)
    await phone.wait_for(turn, 10, "the screen that asks for the phone upright")
    await phone.screenshot(os.path.join(out, "sideways.png"))
    # The page hears of a new size in its resize event, which comes a moment after the size.
    await screen(phone, {**TABLET, "width": TABLET["height"], "height": TABLET["width"]})
    await phone.wait_for("!(%s)" % turn, 10, "a tablet held sideways, wide enough to play, without the turn screen")
    await screen(phone, PHONE)
    await phone.wait_for("!(%s)" % turn, 10, "the upright phone without the turn screen")
    say("sideways the phone asks to be held upright; a sideways tablet plays on")


async def storage_problems(phone, out):
    """Damaged progress, then storage that refuses every write: each is told on the page."""
    async def told(fragment, what):
        await phone.wait_for("reefrun.notices.some(n => n.includes(%r))" % fragment, START_SECONDS, what)

    await phone.evaluate("localStorage.setItem('reefrun.settings', '{\"currentLvl\": 3,'), window.leaving = true")
    await phone.reload()
    await told("damaged", "a notice that the damaged progress was reset")
    await phone.screenshot(os.path.join(out, "storage-damaged.png"))
    await title_shown(phone, "the title panel over damaged progress")
    # Full or switched off: the browser refuses every write from the first script on.
    await phone.send("Page.addScriptToEvaluateOnNewDocument", source=(
        "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };"))
    await phone.evaluate("window.leaving = true")
    await phone.reload()
    await told("not keeping", "a notice that progress is not kept")
    say("storage problems told on the page: damaged progress, and storage refusing writes")


async def installed_and_offline(build, out):
    server = SiteServer(build)
    try:
        async with Phone() as phone:
            await phone.navigate(server.url + PAGE)
            await title_shown(phone, "the title panel of the first visit")
            await installable(phone)
            # A touch that the browser cancels logs no error.
            await phone.touch("touchStart", [(1, 100, 500)])
            await phone.touch("touchCancel", [])
            await kept_for_offline(phone, server.version()[1])
            await play_offline_to_the_end(phone, server, out)
            await next_version_after_the_next_start(phone, server, out)
            await sideways(phone, out)
            await storage_problems(phone, out)
            errors = console_errors(phone)
            check(not errors, "the console showed errors:\n  " + "\n  ".join(errors))
    finally:
        server.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    build, out = sys.argv[1], sys.argv[2]
    if not os.path.exists(os.path.join(build, "reefrun.wasm")):
        print("browser test: no web build in %s (run tools/web.sh --build-only)" % build, file=sys.stderr)
        return 2
    os.makedirs(out, exist_ok=True)
    started = time.monotonic()
    try:
        asyncio.run(run(build, out))
        asyncio.run(installed_and_offline(build, out))
    except (Failure, TimeoutError) as e:
        print("browser test: FAILED: %s" % e, file=sys.stderr)
        return 1
    say("passed in %.0f s (screenshots in %s)" % (time.monotonic() - started, out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
