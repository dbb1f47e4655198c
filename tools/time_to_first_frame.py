#!/usr/bin/env python3
"""Milliseconds from launching programs to the first line of their output that holds a marker.

Usage: time_to_first_frame.py RUNS MARKER -- COMMAND... [-- COMMAND...]
Launches the commands in turn, RUNS rounds (so a busy machine slows them alike), and prints the
median for each command on one line, separated by spaces.
"""
import statistics, subprocess, sys, time

runs, marker = int(sys.argv[1]), sys.argv[2]
commands, current = [], None
for arg in sys.argv[3:]:
    if arg == "--":
        current = []
        commands.append(current)
    else:
        current.append(arg)


def launch(cmd):
    start = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    seen = None
    for line in p.stdout:
        if seen is None and marker in line:
            seen = (time.monotonic() - start) * 1000.0
    p.wait()
    if seen is None:
        sys.exit("%s: no line with %r" % (cmd[0], marker))
    return seen


times = [[] for _ in commands]
for _ in range(runs):
    for i, cmd in enumerate(commands):
        times[i].append(launch(cmd))
print(" ".join("%.1f" % statistics.median(t) for t in times))
