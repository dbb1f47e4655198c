#!/usr/bin/env bash
# A run recorded in a window (real frame times, offscreen) replays headless to the recorded final
# hash, and a headless recording replays in a window to its hash. Playback never writes the player's
# own progress file.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$dir/data"
unset REEFRUN_SETTINGS
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # see tests/render/sanitizer_options.cpp

check() {  # replay file, then reefrun options for the playback
    local file="$1" recorded output
    shift
    recorded="$(grep '^end ' "$file" | cut -d' ' -f3)"
    output="$("$exe" --replay "$file" "$@" 2> "$dir/log")" || { cat "$dir/log" >&2; echo "$output"; exit 1; }
    echo "$output"
    [[ "$output" == *"final hash $recorded"* ]] || { echo "final hash is not the recorded $recorded" >&2; exit 1; }
}

"$exe" --autoplay --level 4 --seed 3 --window 216x384 --frames 150 --settings :memory: \
    --record "$dir/window.replay" 2> /dev/null
check "$dir/window.replay" --headless

"$exe" --headless --autoplay --level 5 --seed 3 --seconds 2.5 --settings :memory: \
    --record "$dir/headless.replay" 2> /dev/null
check "$dir/headless.replay" --window 216x384
if [ -e "$dir/data/reefrun" ]; then
    echo "a replay touched the progress store: $(ls -R "$dir/data")" >&2
    exit 1
fi
