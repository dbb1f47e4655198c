#!/usr/bin/env bash
# On an X server with no window manager nothing confirms a fullscreen change: F11 goes fullscreen,
# and a second F11 must give the window back its windowed size. The keys are typed through XTest
# into a private Xvfb; SDL's event log tells the sizes the window went through.
set -euo pipefail
exe="$1"
command -v Xvfb > /dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
dir="$(mktemp -d)"
xvfb="" game=""
trap '[ -n "$game" ] && kill "$game" 2> /dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$dir"' EXIT

# A display number of Xvfb's own choosing, so parallel tests never collide.
exec 3> "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2> "$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$dir/display")"

mkdir -m 700 "$dir/run"
export XDG_RUNTIME_DIR="$dir/run" XDG_STATE_HOME="$dir/state" XDG_CONFIG_HOME="$dir/config"
export XDG_DATA_HOME="$dir/data" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_EVENT_LOGGING=1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$exe" --settings :memory: > "$dir/game.log" 2>&1 &
game=$!

# Waits (at most a minute) until the game's log has at least $1 lines matching $2.
wait_for() {
    for _ in $(seq 600); do
        [ "$(grep -c "$2" "$dir/game.log" || true)" -ge "$1" ] && return 0
        kill -0 "$game" 2> /dev/null || { echo "the game exited early" >&2; cat "$dir/game.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "timed out waiting for $1 x '$2'" >&2
    tail -20 "$dir/game.log" >&2
    exit 1
}

press_f11() {
    python3 - << 'PY'
import ctypes
x11, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
f11 = x11.XKeysymToKeycode(display, 0xFFC8)
for pressed in (1, 0):
    xtst.XTestFakeKeyEvent(display, f11, pressed, 0)
    x11.XFlush(display)
PY
}

sizes() { grep -o 'SIZE_CHANGED data1=[0-9]* data2=[0-9]*' "$dir/game.log" | sed 's/.*data1=\([0-9]*\) data2=\([0-9]*\)/\1x\2/'; }

wait_for 1 "SDL_WINDOWEVENT_FOCUS_GAINED"
press_f11
wait_for 1 "SIZE_CHANGED data1=1280 data2=1024"
press_f11
wait_for 2 "scancode=68 "  # the second F11 arrived
for _ in $(seq 100); do [ "$(sizes | tail -n1)" != 1280x1024 ] && break; sleep 0.1; done
last="$(sizes | tail -n1)"
if [ "$last" = 1280x1024 ]; then
    echo "a second F11 left the window fullscreen; sizes: $(sizes | tr '\n' ' ')" >&2
    exit 1
fi
echo "F11 went fullscreen and back to $last"
