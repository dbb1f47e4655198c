#!/usr/bin/env bash
# Builds the web version's libraries (SDL2, Bullet, Dear ImGui, stb) with emscripten from
# Debian's own source packages, into a cache folder outside the build tree, and prints that folder.
# The folder is keyed by the source package versions, the compiler and the flags, so a second build
# (or a clean clone on the same machine) reuses it. Nothing is fetched from anywhere but the Debian
# archive this machine already uses, and the system's apt configuration is left as it is.
#
# Usage: tools/web-deps.sh            (progress on stderr, the prefix on stdout)
# Environment: REEFRUN_WEB_CACHE (default $XDG_CACHE_HOME/reefrun-web or ~/.cache/reefrun-web),
#              REEFRUN_JOBS (parallel jobs, default: the cores there are).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/lib/debian-sources.sh"
cache="${REEFRUN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/reefrun-web}"
jobs="${REEFRUN_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs  # emscripten's JS tools need Debian's node modules
say() { echo "web-deps: $*" >&2; }

# Debian's source packages and the binary packages whose versions pick them.
# (No SQLite: in the browser the settings live in the page's localStorage.)
sources=(libsdl2 bullet imgui libstb)
binaries=(libsdl2-dev libbullet-dev libimgui-dev libstb-dev)
cflags="-O2"
# Bump when the build steps below change in a way that changes what they produce.
recipe=3

versions=()
for b in "${binaries[@]}"; do
  v="$(dpkg-query -W -f='${source:Package}=${source:Version}' "$b")"
  versions+=("$v")
done
emcc_version="$(emcc --version | sed -n 1p)"  # sed reads it all: no broken pipe
key="$(printf '%s\n' "${versions[@]}" "$emcc_version" "$cflags" "$recipe" "$BULLET_CFLAGS" "$BULLET_RECIPE" | sha256sum | cut -c1-16)"
prefix="$cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
  say "cached in $prefix"
  echo "$prefix"
  exit 0
fi

say "building into $prefix (${versions[*]})"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"

debian_sources "$work" "${versions[@]}"
srcdir() { debian_source_dir "$work" "$1"; }

emcmake_opts=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$cflags" "-DCMAKE_CXX_FLAGS_RELEASE=$cflags"
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch")

say "SDL2 (its configure step runs the compiler for every check: a few minutes)"
emcmake cmake -S "$(srcdir libsdl2)" -B "$work/build-sdl" "${emcmake_opts[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF "-DCMAKE_INSTALL_PREFIX=$prefix" >"$work/sdl.log" 2>&1 ||
  { tail -n 30 "$work/sdl.log" >&2; exit 1; }
cmake --build "$work/build-sdl" -j "$jobs" >>"$work/sdl.log" 2>&1 && cmake --install "$work/build-sdl" >>"$work/sdl.log" 2>&1 ||
  { tail -n 30 "$work/sdl.log" >&2; exit 1; }

say "Bullet (the game's portable math routed in; see tools/lib/debian-sources.sh)"
BULLET_NM=emnm bullet_build "$(srcdir bullet)" "$work/build-bullet" "$prefix" "$jobs" emcmake cmake \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"

say "stb"
stb_src="$(srcdir libstb)"
mkdir -p "$prefix/include/stb"
cp "$stb_src"/stb_image_write.h "$stb_src"/stb_truetype.h "$stb_src"/stb_rect_pack.h "$prefix/include/stb/"
printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n#define STB_RECT_PACK_IMPLEMENTATION\n#include "stb_rect_pack.h"\n#define STB_TRUETYPE_IMPLEMENTATION\n#include "stb_truetype.h"\n' \
  > "$work/stb_impl.c"
emcc $cflags -I"$prefix/include/stb" -c "$work/stb_impl.c" -o "$work/stb_impl.o"
emar rcs "$prefix/lib/libstb.a" "$work/stb_impl.o"

say "Dear ImGui (with its SDL2 and OpenGL ES 3 backends)"
imgui_src="$(srcdir imgui)"
mkdir -p "$prefix/include/imgui/backends" "$work/build-imgui"
cp "$imgui_src"/*.h "$prefix/include/imgui/"
cp "$imgui_src"/backends/imgui_impl_sdl.h "$imgui_src"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
  em++ $cflags -std=c++20 -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui_src" -I"$prefix/include/stb" -I"$prefix/include/SDL2" \
    -c "$imgui_src/$f" -o "$work/build-imgui/$(basename "$f" .cpp).o" &
done
wait
emar rcs "$prefix/lib/libimgui.a" "$work/build-imgui"/*.o

# The header-only libraries come from the host's Debian packages, through links of their own so the
# host's C headers stay out of the web build.
for d in spdlog fmt nlohmann CLI; do ln -sfn "/usr/include/$d" "$prefix/include/$d"; done

rm -rf "$work"
touch "$prefix/.complete"
say "done: $prefix"
echo "$prefix"
