#!/usr/bin/env bash
# Prints the speed table as measured on this machine: each figure beside its floor (where it has
# one) as a ratio from the same run. Builds a release tree with the benchmarks under build/bench.
# Usage: tools/bench.sh [--no-build]   (BUILD=dir picks another release tree)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/bench}
if [[ "${1:-}" != "--no-build" ]]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DREEF_BENCH=ON >/dev/null
  cmake --build "$BUILD" -j"${JOBS:-4}" --target reefrun level_bench render_level_bench startup_floor >/dev/null
fi
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
# The game's log files stay in the scratch folder.
export XDG_STATE_HOME="$OUT/state"
GAME="$BUILD/app/reefrun"

# Headless autoplay through the ten levels: game seconds over wall seconds, median of five runs.
# Its floor is the same run played back from a recording, without the bot: the game alone. Each
# autoplay run is paired with a playback, so both see the same load on the machine.
AUTOPLAY_SECONDS=240
"$GAME" --headless --autoplay --seconds $AUTOPLAY_SECONDS --seed 7 --settings :memory: \
  --record "$OUT/autoplay.replay" >/dev/null 2>&1
WON=$(grep -c "PLAYER REACHED FINAL POSITION" "$OUT/state/reefrun/reefrun.log" || true)
for run in 1 2 3 4 5; do
  start=$(date +%s.%N)
  "$GAME" --headless --autoplay --seconds $AUTOPLAY_SECONDS --seed 7 --settings :memory: >/dev/null 2>&1
  mid=$(date +%s.%N)
  "$GAME" --headless --replay "$OUT/autoplay.replay" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$start $mid $end" >>"$OUT/autoplay_times"
done

# The running-frame ratios are medians of five repetitions (the machine is shared); the first build
# of a level is measured in fresh processes, five of them, each against its own warm builds.
"$BUILD/bench/level_bench" --benchmark_filter='BM_(BuildLongest|RunningLevel|RunningFrame|MemoryAfter)' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json >"$OUT/level.json" 2>/dev/null
for run in 1 2 3 4 5; do
  "$BUILD/bench/level_bench" --benchmark_filter=BM_FirstBuildLongestLevel --benchmark_format=json \
    >"$OUT/first_build_$run.json" 2>/dev/null
done
"$BUILD/bench/render_level_bench" --benchmark_format=json >"$OUT/render.json" 2>/dev/null || true

# Start-up: from launch to the first presented frame (medians of 9 interleaved rounds), the game's
# loader and level 1 beside the least SDL + GL program that shows a frame.
read -r START_FLOOR START_LOADER START_LEVEL < <(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  python3 tools/time_to_first_frame.py 9 "first frame presented" -- "$BUILD/bench/startup_floor" \
  -- "$GAME" --frames 2 --settings :memory: --verbose \
  -- "$GAME" --frames 2 --level 1 --settings :memory: --verbose || echo 0 0 0)

# Offscreen rendering memory: peak resident size after 60 and after 240 frames of level 1 played by
# the bot (the loader would open a level on the way, which takes memory of its own).
peak_kb() { /usr/bin/time -f %M "$GAME" --level 1 --autoplay --seed 3 --screenshot "$OUT/shot.png" --frames "$1" --settings :memory: 2>&1 >/dev/null | tail -1; }
MEM60=$(peak_kb 60 || echo 0)
MEM240=$(peak_kb 240 || echo 0)

python3 - "$OUT" "$AUTOPLAY_SECONDS" "$WON" "$MEM60" "$MEM240" "$START_FLOOR" "$START_LOADER" "$START_LEVEL" <<'PY'
import json, statistics, sys, os
out, seconds, won, mem60, mem240 = sys.argv[1], float(sys.argv[2]), sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
start_floor, start_loader, start_level = (float(v) for v in sys.argv[6:9])
times = [[float(t) for t in l.split()] for l in open(os.path.join(out, "autoplay_times"))]
walls = [m - s for s, m, e in times]
floors = [e - m for s, m, e in times]
def bench(path):
    try:
        return {b["name"]: b for b in json.load(open(os.path.join(out, path)))["benchmarks"]}
    except Exception:
        return {}
level, render = bench("level.json"), bench("render.json")
def find(table, prefix):
    for name, b in table.items():
        if name.startswith(prefix) and not name.endswith(("_mean", "_stddev", "_cv")): return b
    return {}
firsts = [find(bench("first_build_%d.json" % run), "BM_FirstBuildLongestLevel") for run in range(1, 6)]
firsts = [b for b in firsts if b]
rows = []
rows.append(("headless autoplay, game time / wall time (levels won: %s)" % won,
             "%.0fx" % (seconds / statistics.median(walls)), "goal >= 2000x"))
rows.append(("  floor: the same run played back without the bot (the game alone)",
             "%.0fx; autoplay / floor wall time = %.2f" % (seconds / statistics.median(floors),
                                                           statistics.median(walls) / statistics.median(floors)), ""))
for lvl in (1, 10):
    b = find(level, "BM_RunningFrameAgainstPhysics/%d/" % lvl)
    if b:
        # Medians of the frames: on a shared machine one interrupted frame moves the means a lot.
        rows.append(("running frame, level %d: game's own cost / Bullet step (median frame; mean)" % lvl,
                     "%.1f us / %.1f us = %.2f; mean %.2f" % (b["game_median_us"], b["bullet_median_us"],
                                                            b["game/bullet_median"], b["game/bullet"]), "goal <= 1.0"))
        rows.append(("heap allocations per frame, level %d (bot eating)" % lvl, "%.3f" % b["allocs/frame"], "goal 0"))
rows.append(("offscreen rendering of level 1, peak memory at frame 60 / 240", "%.0f MB / %.0f MB" % (mem60 / 1024, mem240 / 1024),
             "goal flat"))
for lvl in (1, 10):
    b, f = find(render, "BM_LevelFrame/%d/" % lvl), find(render, "BM_LevelFrameFloor/%d/" % lvl)
    if b and f:
        rows.append(("window client frame, level %d, drawn (median / p99; floor program)" % lvl,
                     "%.1f / %.1f ms; floor %.1f / %.1f ms; p99 = %.2f x floor" %
                     (b["median_ms"], b["p99_ms"], f["median_ms"], f["p99_ms"], b["p99_ms"] / f["p99_ms"]),
                     "goal p99 <= 1.3 x floor"))
    if b:
        rows.append(("draw calls per frame, level %d: last / median / 95th pct / max (frames drawn of %d)" % (lvl, 660),
                     "%d / %d / %d / %d (%d)" % (b["draw_calls"], b.get("draw_calls_median", 0), b.get("draw_calls_p95", 0),
                                                 b.get("draw_calls_max", 0), b["drawn_frames"]),
                     "goal <= 30" if lvl == 10 else ""))
for lvl in (1, 10):
    b = find(render, "BM_LevelOverdraw/%d/" % lvl)
    if b:
        rows.append(("overdraw, level %d: samples shaded per viewport sample (median / most)" % lvl,
                     "%.2f / %.2f" % (b["overdraw_median"], b["overdraw_max"]), "goal <= 1.5" if lvl == 10 else ""))
b = find(render, "BM_FramesDrawnPerSecond")
if b:
    rows.append(("frames drawn per second of game, level 1 in the window client: paused / hidden "
                 "(title, running)",
                 "%.1f / %.1f (%.0f, %.0f)" % (b["paused_fps"], b["hidden_fps"], b["title_fps"], b["running_fps"]),
                 "goal paused, hidden <= 1"))
if start_floor > 0:
    for name, ms in (("loader", start_loader), ("level 1", start_level)):
        rows.append(("process start to first presented frame, %s (floor program)" % name,
                     "%.0f ms; floor %.0f ms; %.2f x floor" % (ms, start_floor, ms / start_floor),
                     "goal <= 1.5 x floor"))
if firsts:
    first = statistics.median(b["first_build_ms"] for b in firsts)
    warm = statistics.median(b["warm_build_ms"] for b in firsts)
    rows.append(("building the longest level, first in a process / warm in the same process",
                 "%.2f ms / %.2f ms = %.2f" % (first, warm, statistics.median(b["first/warm"] for b in firsts)),
                 "goal <= 5 ms"))
b = find(level, "BM_BuildLongestLevelScene")
if b:
    rows.append(("building the longest level, warm", "%.2f ms" % (b["objects_ms"] + b["first_frame_ms"]), ""))
b = find(level, "BM_MemoryAfterLevelLoads")
if b:
    rows.append(("heap in use after 1000 level loads, above the first (live blocks left per load)",
                 "%.1f MB (%.1f)" % (b["grown_mb"], b["blocks/load"]), "goal <= 5 MB"))
w = max(len(r[0]) for r in rows)
print("| figure".ljust(w + 2) + " | measured | goal |")
for r in rows:
    print(("| " + r[0]).ljust(w + 2) + " | " + r[1] + " | " + r[2] + " |")
PY
