#!/usr/bin/env bash
# Builds the web version and the leaderboard server, then serves both on one origin on 127.0.0.1:
# the page at /, the leaderboard's API under /api/, with the embedded database (an SQLite file in
# build/serve/). --port N picks the port (default 8080). Ctrl+C stops.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift ;;
    -h|--help) sed -n '2,4s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "serve.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

"$root/tools/web.sh" --build-only
build="$root/build/rel"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target reefrun-server reefrun-verify -j "$(nproc)"
data="$root/build/serve"
mkdir -p "$data"
echo "serve.sh: open http://127.0.0.1:$port/ in a browser; the leaderboard is at the same address under /api/"
exec "$build/server/reefrun-server" --bind 127.0.0.1 --port "$port" --web "$root/build/web" \
  --database "$data/leaderboard.db"
