#!/usr/bin/env bash
# Records the replay corpus in tests/replay/corpus again: the autoplay bot's run of every level
# (a few seconds each), and one run from the loader through a won level 1 into level 2. Run it when
# a change of the game's behaviour is intended (tuning, level files, scenery, rules) and commit the
# new files with that change. Each new file is replayed once to check it.
#
#   tools/record-corpus.sh [build-dir]     (default build/rel; configured and built if needed)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/rel}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
cmake --build "$build" --target reefrun -j "$(nproc)" > /dev/null
exe="$build/app/reefrun"
out="$root/tests/replay/corpus"
mkdir -p "$out"
rm -f "$out"/*.replay

record() {  # name, seconds, then reefrun options
    local name="$1" seconds="$2"
    shift 2
    "$exe" --headless --autoplay --settings :memory: --seconds "$seconds" --record "$out/$name.replay" "$@" \
        > /dev/null 2>&1
    "$exe" --headless --replay "$out/$name.replay" 2> /dev/null | tail -n 1
}

# The loader's 3 s, level 1 (about 27 s), its win and reward panels, and a moment of level 2.
record from-loader-through-level01 40 --seed 1
for level in $(seq 2 30); do
    record "$(printf 'level%02d' "$level")" 8 --level "$level" --seed "$level"
done
echo "Recorded $(ls "$out"/*.replay | wc -l) runs in $out"
