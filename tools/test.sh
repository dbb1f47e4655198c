#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, checks that the library graph has no cycle and that every library
# includes only headers of what it links, runs every test with ctest (beside a private PostgreSQL
# for the leaderboard server's tests), then builds the web version, plays it in headless Chromium
# (served as a static site, and by the leaderboard server, which verifies and ranks a level won
# there) and replays recorded runs across the two builds (the corpus in the web build, the
# browser's touch-played run on the desktop). Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
build="$root/build/asan"
"$root/tools/check_format.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DREEF_SANITIZE=ON -DREEF_BENCH=ON \
  --graphviz="$build/graph/targets.dot" > /dev/null
cmake -DDOT="$build/graph/targets.dot" -P "$root/tools/check_target_cycles.cmake"
/usr/bin/python3 "$root/tools/check_include_direction.py" "$root" "$build" "$build/graph/targets.dot"
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/xdg/data" "$build/xdg/cache" "$build/xdg/config" "$build/xdg/runtime"
chmod 700 "$build/xdg/runtime"
export XDG_RUNTIME_DIR="$build/xdg/runtime"
# The executable's log file goes inside the build tree too.
export XDG_STATE_HOME="$build/xdg/state"
# The leaderboard server's tests run against a private PostgreSQL that lives only for ctest.
"$root/tools/with-postgres.sh" ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The seed sweep: every level on 100 seeds, left alone and played by the bot. Two thousand runs are
# too many for the sanitizer build, so it gets an optimised tree of its own with just the sweep.
sweep="$root/build/sweep"
cmake -S "$root" -B "$sweep" -DCMAKE_BUILD_TYPE=Release -DREEF_BENCH=OFF -DREEF_SWEEP=ON > /dev/null
cmake --build "$sweep" -j "$(nproc)" --target test_level_sweep
ctest --test-dir "$sweep" --output-on-failure -j "$(nproc)" -R '^Levels/LevelSweep\.'

# The web build, played in headless Chromium as a phone: its own step, after the native tests (the
# first run also builds the web libraries into a cache, about ten minutes on two cores).
# REEFRUN_WEB_TEST=0 leaves it out on a developer's machine; CI always runs it.
if [ "${REEFRUN_WEB_TEST:-1}" = "0" ]; then
  echo "test.sh: the web build and its browser test were left out (REEFRUN_WEB_TEST=0)"
else
  "$root/tools/web.sh" --build-only
  /usr/bin/python3 "$root/tests/web/browser_test.py" "$root/build/web" "$root/build/web-test"
  # The page served by the leaderboard server: a level won in the browser, verified and ranked.
  /usr/bin/python3 "$root/tests/web/leaderboard_browser_test.py" "$build/server/reefrun-server" \
    "$build/app/reefrun" "$root/build/web" "$root/build/web-test"
  # Recordings cross: the corpus in the web build, the browser's touch run on the desktop.
  /usr/bin/python3 "$root/tests/web/cross_platform_replays.py" "$build/app/reefrun" \
    "$root/build/web-cmake/node/reefrun-replay.js" "$root/assets" "$root/tests/replay/corpus" \
    "$root/build/web-test/touch-run.replay"
fi
