#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test with ctest. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/install-deps.sh"
build="$root/build/asan"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DREEF_SANITIZE=ON -DREEF_BENCH=ON > /dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/xdg/data" "$build/xdg/cache" "$build/xdg/config" "$build/xdg/runtime"
chmod 700 "$build/xdg/runtime"
export XDG_RUNTIME_DIR="$build/xdg/runtime"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
