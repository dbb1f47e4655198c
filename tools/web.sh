#!/usr/bin/env bash
# Installs what is missing, builds the web version (WebAssembly, for phone browsers) into build/web/
# and serves it on 127.0.0.1. --build-only just builds; --port N picks the port (default 8080).
# The libraries are built once from Debian's source packages and cached (see tools/web-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    -h|--help) sed -n '2,4s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

"$root/tools/install-deps.sh" --web
deps="$("$root/tools/web-deps.sh")"
export NODE_PATH=/usr/share/nodejs  # emscripten's JS tools need Debian's node modules
out="$root/build/web"
tree="$root/build/web-cmake"
# emcmake's default emulator flag is one node 20 rejects.
emcmake cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DREEF_TESTS=OFF -DREEF_BENCH=OFF \
  -DREEF_WEB_DEPS="$deps" -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" > /dev/null
cmake --build "$tree" --target reefrun_web reefrun_replay_node -j "${REEFRUN_JOBS:-$(nproc)}"
echo "web.sh: built $out (index.html, reefrun.js, reefrun.wasm, reefrun.data)"
echo "web.sh: and the headless player $tree/node/reefrun-replay.js (node reefrun-replay.js ASSETS FILE)"
[ "$build_only" -eq 1 ] && exit 0

echo "web.sh: open http://127.0.0.1:$port/ in a browser (phone size: the developer tools' device mode); Ctrl+C stops"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
