#!/usr/bin/python3
"""Recorded runs cross between the desktop build (x86-64) and the web build (WebAssembly, played
headless under Node by reefrun-replay.js):

- every run of the replay corpus (recorded on the desktop) replays in the web build with every
  checkpoint matching;
- the run the browser test recorded by touch in the page replays on the desktop with every
  checkpoint matching;
- a corpus run with one drag changed diverges on both, at the same checkpoint, with the same hash
  parts named: the check can fail, and fails alike on both.

Usage: tests/web/cross_platform_replays.py REEFRUN NODE_PLAYER ASSETS CORPUS_DIR [BROWSER_RUN]"""

import glob
import os
import re
import subprocess
import sys
import tempfile

# The drag changed in the altered run: its moves go this share of the screen's width further.
DRAG_CHANGE = 0.15
# A run of the bot with drags across the whole level.
ALTERED_FROM = "level03.replay"


def play(command, path):
    """Plays a replay; returns the exit code and the report: the final hash, or where the run
    diverged with the recorded and replayed hash of each differing part."""
    done = subprocess.run(command + [path], capture_output=True, text=True, timeout=900)
    output = done.stdout + done.stderr
    found = re.search(r"^(?:reefrun: )?(Replay .*?)(?:\nIf this change|\Z)", output, re.S | re.M)
    return done.returncode, found.group(1).strip() if found else output.strip()[-2000:] or "(no output)"


def alter_one_drag(text):
    """The run with one drag (a press, its moves and its release) in the middle of the file moved
    further sideways: every move and the release of that drag shifted by DRAG_CHANGE of the width."""
    lines = text.split("\n")
    width = next(int(line.split()[1]) for line in lines if line.startswith("screen "))
    downs = [i for i, line in enumerate(lines) if line.startswith("p d ")]
    if not downs:
        raise ValueError("the run has no drag to change")
    start = downs[len(downs) // 2]
    pointer = lines[start].split()[2]
    shift = DRAG_CHANGE * width
    changed = 0
    for i in range(start + 1, len(lines)):
        parts = lines[i].split()
        if len(parts) == 5 and parts[0] == "p" and parts[2] == pointer and parts[1] in "mu":
            parts[3] = repr(float(parts[3]) + shift)
            lines[i] = " ".join(parts)
            changed += 1
            if parts[1] == "u":
                break
    if changed == 0:
        raise ValueError("the drag at line %d has no moves" % (start + 1))
    return "\n".join(lines)


def main():
    if len(sys.argv) not in (5, 6):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    native = [sys.argv[1], "--headless", "--replay"]
    web = ["node", "--no-experimental-fetch", sys.argv[2], sys.argv[3]]  # (emscripten 3.1.6 trips on fetch)
    corpus = sorted(glob.glob(os.path.join(sys.argv[4], "*.replay")))
    browser_run = sys.argv[5] if len(sys.argv) == 6 else None
    passed, failed = 0, 0

    def outcome(ok, what, detail):
        nonlocal passed, failed
        print("%s: %s: %s" % ("ok" if ok else "FAILED", what, detail), flush=True)
        if ok:
            passed += 1
        else:
            failed += 1

    for path in corpus:
        code, report = play(web, path)
        outcome(code == 0, "web build replays " + os.path.basename(path), report)

    if browser_run:
        if os.path.exists(browser_run):
            code, report = play(native, browser_run)
            outcome(code == 0, "desktop replays the browser's touch run", report)
        else:
            outcome(False, "desktop replays the browser's touch run", "no recording at " + browser_run)

    with open(os.path.join(sys.argv[4], ALTERED_FROM)) as f:
        altered = alter_one_drag(f.read())
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "one-drag-changed.replay")
        with open(path, "w") as f:
            f.write(altered)
        reports = {}
        for name, command in (("desktop", native), ("web", web)):
            code, report = play(command, path)
            reports[name] = report
            outcome(code == 1 and " diverged at " in report, "the %s build finds the changed drag" % name, report)
        # The same frame, second and parts, and the same replayed hashes: even the state the changed
        # drag led to is the same on both.
        outcome(reports["desktop"] == reports["web"], "both diverge at the same checkpoint, to the same state",
                reports["desktop"].splitlines()[0] if reports["desktop"] == reports["web"]
                else "desktop:\n%s\nweb:\n%s" % (reports["desktop"], reports["web"]))

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
