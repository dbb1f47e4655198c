#!/usr/bin/env bash
# A headless recording stopped by Ctrl-C or SIGTERM plays back up to its last checkpoint, says it
# was cut short and exits with 3; a recording stopped before its first checkpoint is refused (2).
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
recording=""
trap '[ -n "$recording" ] && kill "$recording" 2> /dev/null; rm -rf "$dir"' EXIT
export XDG_DATA_HOME="$dir/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

set -m  # a background job of a script otherwise ignores SIGINT
for signal in INT TERM; do
    file="$dir/$signal.replay"
    "$exe" --headless --autoplay --level 2 --seed 5 --settings :memory: --seconds 86400 \
        --record "$file" 2> /dev/null &
    recording=$!
    # Wait (at most a minute) until two checkpoints are on disk, then stop the recording.
    for _ in $(seq 600); do
        checkpoints="$(grep -c '^c ' "$file" 2> /dev/null || true)"
        [ "${checkpoints:-0}" -ge 2 ] && break
        sleep 0.1
    done
    kill "-$signal" "$recording"
    wait "$recording" || true
    recording=""
    status=0
    "$exe" --headless --replay "$file" > "$dir/out" 2> "$dir/err" || status=$?
    if [ "$status" != 3 ] || ! grep -q "was cut short at line .*every checkpoint matched" "$dir/err"; then
        echo "SIG$signal: playback of the cut recording exited $status" >&2
        cat "$dir/out" "$dir/err" >&2
        exit 1
    fi
    cat "$dir/err"
done

printf 'reefrun-replay 1\ngame 0.1\nseed 1\nstart 1\nscreen 540 960\nbot 0\nrun\nf 16667 30\n' > "$dir/early.replay"
status=0
"$exe" --headless --replay "$dir/early.replay" 2> "$dir/err" || status=$?
[ "$status" = 2 ] && grep -q "line 8: the file is cut short (no end line) before its first checkpoint" "$dir/err" || {
    echo "a recording cut before its first checkpoint: exit $status" >&2
    cat "$dir/err" >&2
    exit 1
}
