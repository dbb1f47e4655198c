#!/usr/bin/python3
"""A level won in the browser, verified and ranked by the leaderboard server that serves the page.

Starts reefrun-server on 127.0.0.1 with the web build (--web) and the embedded SQLite database in a
temporary folder, and ranks four other players there first, with runs the desktop game recorded
(by the bot, marked as a finger's as the server's own tests do). Headless Chromium as a phone then
opens the page from the server: the page finds the leaderboard at its own origin, level 1 is won
with touches, its run is submitted, verified and ranked, and the results panel's ladder climbs among
the real players around the new rank (the ladder's own log line names them; LADDER_SHOT keeps a
screenshot of it). The player's secret stays in the page: it is neither printed nor saved.

Usage: tests/web/leaderboard_browser_test.py SERVER_EXE REEFRUN_EXE BUILD_WEB_DIR OUTPUT_DIR"""

import asyncio
import concurrent.futures
import json
import os
import re
import secrets
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import (FRAMES_PER_SECOND, Failure, check, console_errors, control, say, steer,  # noqa: E402
                          title_shown)
from phone_browser import Phone  # noqa: E402

# The page's seed fixes the lower half of each level's seed (the upper half is the player's tag),
# so the touches below play the same level every time.
PAGE = "index.html?fixedstep&seed=14"
LADDER_SHOT = "leaderboard-ladder.png"
# The players ranked before the browser's, and how many levels each has won.
OTHERS = [("Coral Queen", 3), ("Kelp Knight", 2), ("Sandy Bottom", 1), ("Slow Drifter", 1)]


def run_seed(player_id, n):
    """The seed of the player's n-th run: a tag of the id in the upper 32 bits (replay/run_seed.h)."""
    h = 0xcbf29ce484222325
    for c in b"reefrun-seed:" + player_id.encode():
        h = ((h ^ c) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return ((((h >> 32) ^ h) & 0xFFFFFFFF) << 32) | n


class LeaderboardServer:
    """reefrun-server on a free loopback port, serving the web build, on a fresh SQLite file."""

    def __init__(self, exe, web, folder):
        self.process = subprocess.Popen(
            [exe, "--bind", "127.0.0.1", "--port", "0", "--web", web, "--workers", "2",
             "--database", os.path.join(folder, "leaderboard.db")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"listening on (http://127\.0\.0\.1:\d+/)", line)
        if not found:
            self.close()
            raise Failure("the server did not start: %r" % line)
        self.url = found.group(1)

    def call(self, path, body=None, player=None, content_type="text/plain"):
        headers = {"Content-Type": content_type}
        if player:
            headers.update({"X-Reef-Player": player["id"], "X-Reef-Secret": player["secret"]})
        request = urllib.request.Request(self.url + path.lstrip("/"), data=body, headers=headers,
                                         method="POST" if body is not None else "GET")
        try:
            with urllib.request.urlopen(request, timeout=120) as r:
                return r.status, json.load(r)
        except urllib.error.HTTPError as e:
            return e.code, json.load(e)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def recorded_win(reefrun, folder, level, seed):
    """Level `level` won by the desktop game's bot on `seed`, marked as played by a finger (the
    bot's pointer events replay like a finger's; the server refuses what says it was the bot's)."""
    path = os.path.join(folder, "level%d-%d.replay" % (level, seed))
    subprocess.run([reefrun, "--headless", "--autoplay", "--settings", ":memory:", "--level", str(level),
                    "--seed", str(seed), "--seconds", "90", "--record", path],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read().replace(b"\nbot 1\n", b"\nbot 0\n", 1)


def rank_others(server, reefrun, folder):
    players = [({"id": secrets.token_hex(16), "secret": secrets.token_hex(32)}, name, levels)
               for name, levels in OTHERS]
    jobs = [(player, level) for player, _, levels in players for level in range(1, levels + 1)]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        runs = list(pool.map(lambda job: recorded_win(reefrun, folder, job[1], run_seed(job[0]["id"], job[1])), jobs))
    for (player, level), run in zip(jobs, runs):
        status, answer = server.call("/api/runs", run, player)
        check(status == 200, "another player's level %d was refused: %s" % (level, answer))
    for player, name, _ in players:
        status, answer = server.call("/api/name", json.dumps({"name": name}).encode(), player, "application/json")
        check(status == 200, "the name %r was refused: %s" % (name, answer))
    return [name for _, name, _ in players]


async def win_level_one(phone, out):
    """PLAY, then the drags of the browser test (onto the right-hand connector before the first gap,
    then a little back), and on to the end of the level."""
    play = await control(phone, "PlayButton")
    await phone.tap(play["x"], play["y"])
    await phone.wait_game("reefrun.state().playing", FRAMES_PER_SECOND, "the run to start after PLAY")
    await steer(phone, 150, out, "leaderboard-drag-right")
    await steer(phone, -50, out, "leaderboard-drag-left")
    await phone.wait_game("(s => s.won || s.losePanel)(reefrun.state())", 120 * FRAMES_PER_SECOND, "the run to end")
    end = await phone.state()
    if not end["won"]:
        await phone.screenshot(os.path.join(out, "leaderboard-lost.png"))
    check(end["won"], "level 1 was lost in the browser (leaderboard-lost.png shows how)")


async def log_line(phone, fragment, frames, what):
    index = await phone.wait_game("reefrun.log.findIndex(l => l.includes(%r)) + 1" % fragment, frames, what)
    return await phone.evaluate("reefrun.log[%d]" % (index - 1))


async def run(server, out):
    async with Phone() as phone:
        await phone.navigate(server.url + PAGE)
        await title_shown(phone, "the title panel served by the leaderboard server")
        check(await phone.evaluate("reefrun.log.some(l => l.includes('playing for the leaderboard'))"),
              "the page did not find the leaderboard at its own origin")
        check(not await phone.evaluate("reefrun.log.some(l => l.includes('this run is not recorded'))"),
              "the whole page's recording ran beside the leaderboard")
        # The identity the page keeps (only the id is read out here; the secret stays in the page).
        player_id = await phone.evaluate(
            "(/^id ([0-9a-f]{32})$/m.exec(localStorage.getItem('reefrun.leaderboard-player') || '') || [])[1]")
        check(player_id, "the page keeps no player identity")
        await win_level_one(phone, out)
        say("level 1 won in the browser")
        await phone.wait_game("reefrun.state().winPanel", 5 * FRAMES_PER_SECOND, "the win panel")
        accepted = await log_line(phone, "Leaderboard: run accepted", 5 * FRAMES_PER_SECOND,
                                  "the server to accept the run")
        say(accepted)
        ladder = await log_line(phone, "Ladder: among the leaderboard's players", 5 * FRAMES_PER_SECOND,
                                "the ladder to take the standing")
        say(ladder)
        # The climb starts 2 s after the panel and the player's row pops at its new rank.
        await phone.next_frames(int(2.6 * FRAMES_PER_SECOND))
        await phone.screenshot(os.path.join(out, LADDER_SHOT))

        status, standing = server.call("/api/standing?player=" + player_id)
        check(status == 200 and standing.get("ranked"), "the server did not rank the browser's player: %s" % standing)
        names = [p["name"] for p in standing["above"] + standing["below"]]
        say("the server ranks the browser's player %d of %d; around it: %s"
            % (standing["rank"], len(OTHERS) + 1, ", ".join(names)))
        check(names, "the browser's player has no neighbours")
        for name in names:
            check(name in ladder, "the ladder's line %r lacks the neighbour %r" % (ladder, name))
        check("rank %d;" % standing["rank"] in ladder, "the ladder shows another rank than the server's")
        check(await phone.evaluate("reefrun.state().settings.currentLvl") >= 1, "no progress was kept")
        secret_seen = await phone.evaluate(
            "(s => !!s && reefrun.log.some(l => l.includes(s)))"
            "((/^secret ([0-9a-f]{64})$/m.exec(localStorage.getItem('reefrun.leaderboard-player') || '') || [])[1])")
        check(not secret_seen, "the page logged the player's secret")
        pending = await phone.evaluate("localStorage.getItem('reefrun.leaderboard-runs')")
        check(pending in (None, "{}"), "an answered run is still kept for later")
        errors = console_errors(phone)
        check(not errors, "the console showed errors:\n  " + "\n  ".join(errors))


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    server_exe, reefrun, build, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="reefrun-leaderboard-web-")
    started = time.monotonic()
    server = None
    try:
        server = LeaderboardServer(server_exe, build, folder)
        say("the leaderboard server serves the page at %s" % server.url)
        ranked = rank_others(server, reefrun, folder)
        say("ranked first: %s" % ", ".join(ranked))
        asyncio.run(run(server, out))
    except (Failure, TimeoutError, subprocess.CalledProcessError) as e:
        print("leaderboard browser test: FAILED: %s" % e, file=sys.stderr)
        return 1
    finally:
        if server:
            server.close()
        shutil.rmtree(folder, ignore_errors=True)
    say("passed in %.0f s (the ladder: %s)" % (time.monotonic() - started, os.path.join(out, LADDER_SHOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
