#!/usr/bin/env bash
# Installs what is missing, builds the release build and plays the game. Extra arguments go to reefrun.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DREEF_TESTS=OFF -DREEF_BENCH=OFF > /dev/null
cmake --build "$root/build/release" --target reefrun -j "$(nproc)"
exec "$root/build/release/app/reefrun" "$@"
