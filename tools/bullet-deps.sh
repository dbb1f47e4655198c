#!/usr/bin/env bash
# Builds Bullet for the desktop from Debian's own source package, the way the web build builds it
# (tools/lib/debian-sources.sh): the portable math routed in, no floating-point contraction, no
# fast-math. Debian's binary package calls the C library's sinf, cosf, atan2f, acosf and powf and
# is built with the compiler's default contraction, so a run it simulates cannot be checked
# against the browser's. Prints the prefix; a second call (or a clean clone on the same machine)
# reuses it: the folder is keyed by the source version, the compiler, the flags and the recipe.
#
# Usage: tools/bullet-deps.sh        (progress on stderr, the prefix on stdout)
# Environment: REEFRUN_NATIVE_CACHE (default $XDG_CACHE_HOME/reefrun-native or
#              ~/.cache/reefrun-native), REEFRUN_JOBS (parallel jobs, default: the cores there are),
#              CXX (the compiler, default c++).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/lib/debian-sources.sh"
cache="${REEFRUN_NATIVE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/reefrun-native}"
jobs="${REEFRUN_JOBS:-$(nproc)}"
say() { echo "bullet-deps: $*" >&2; }

version="$(dpkg-query -W -f='${source:Package}=${source:Version}' libbullet-dev)"
compiler="$("${CXX:-c++}" --version | sed -n 1p)"
key="$(printf '%s\n' "$version" "$compiler" "$BULLET_CFLAGS" "$BULLET_RECIPE" | sha256sum | cut -c1-16)"
prefix="$cache/bullet-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
say "building Bullet ($version) into $prefix"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
debian_sources "$work" "$version"
bullet_build "$(debian_source_dir "$work" bullet)" "$work/build" "$prefix" "$jobs" cmake
rm -rf "$work"
touch "$prefix/.complete"
say "done: $prefix"
echo "$prefix"
