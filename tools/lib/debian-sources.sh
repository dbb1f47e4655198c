# Sourced by tools/web-deps.sh and tools/bullet-deps.sh: fetches Debian's source packages and builds
# Bullet from its source the one way the game's replays need on every platform.
#
# debian_sources WORK PACKAGE=VERSION...   unpacks the source packages into WORK/src, through a
#   deb-src twin of each Debian entry the system itself uses, in folders of our own (the system's
#   apt configuration is left as it is).
# bullet_build SRC BUILD PREFIX JOBS CMAKE...   patches SRC's scalar header so that Bullet's sine,
#   cosine, arc tangent, power and the rest call the game's portable math (reef_sinf, ...: linked
#   from platform/portable_math/portable_math.cpp), builds the three libraries the game links with the
#   given cmake command (cmake or emcmake cmake) and BULLET_CFLAGS, installs them and the patched
#   headers under PREFIX, and checks that no library calls the C library's transcendentals.
# BULLET_CFLAGS and BULLET_RECIPE belong in the key of any cache of what bullet_build made.

BULLET_CFLAGS="-O2 -ffp-contract=off -fno-fast-math"
# Bump when the patch or the build steps change what bullet_build makes.
BULLET_RECIPE=1
# The C library's functions whose results differ between libraries (sqrt, fabs and fmod are exact
# everywhere and stay).
BULLET_LIBM_NAMES='sin|cos|tan|asin|acos|atan|atan2|exp|log|pow|sincos|exp2|log2|log10|cbrt|hypot|sinh|cosh|tanh'

debian_sources() {
  local work="$1"
  shift
  mkdir -p "$work/sp" "$work/lists/partial" "$work/apt-cache/archives/partial" "$work/src"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -q 'debian' "$f" && sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" > "$work/sp/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb\s' /etc/apt/sources.list | grep debian | sed 's/^deb\s/deb-src /' > "$work/sp/list.list" || true
    [ -s "$work/sp/list.list" ] || rm -f "$work/sp/list.list"
  fi
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/sp"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/apt-cache")
  [ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)  # our folders are not _apt's
  apt-get "${apt_opts[@]}" -qq update >&2
  (cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --download-only "$@" >&2)
  local dsc
  for dsc in "$work/src"/*.dsc; do
    (cd "$work/src" && dpkg-source --no-check -x "$dsc" >/dev/null)
  done
}

# The source folder of an unpacked package.
debian_source_dir() { find "$1/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" -print -quit; }

bullet_patch_math() {
  local header="$1/src/LinearMath/btScalar.h"
  sed -i -E 's/\breturn (sin|cos|tan|acos|asin|atan2|atan|exp|log|pow)f\(/return reef_\1f(/' "$header"
  sed -i 's|^#include <math.h>$|#include <math.h>\
// The game routes these to its portable math, the same to the bit on every platform.\
extern "C" {\
float reef_sinf(float); float reef_cosf(float); float reef_tanf(float); float reef_asinf(float);\
float reef_acosf(float); float reef_atanf(float); float reef_atan2f(float, float); float reef_expf(float);\
float reef_logf(float); float reef_powf(float, float);\
}|' "$header"
  local routed
  routed="$(grep -c 'return reef_' "$header")"
  if [ "$routed" -ne 10 ]; then
    echo "bullet: expected to route 10 functions in $header, routed $routed" >&2
    return 1
  fi
}

bullet_build() {
  local src="$1" build="$2" prefix="$3" jobs="$4"
  shift 4
  bullet_patch_math "$src"
  "$@" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_C_FLAGS_RELEASE=$BULLET_CFLAGS" "-DCMAKE_CXX_FLAGS_RELEASE=$BULLET_CFLAGS" -DBUILD_SHARED_LIBS=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=OFF \
    >"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  local lib
  for lib in LinearMath BulletCollision BulletDynamics; do
    find "$build" -name "lib$lib.a" -exec cp {} "$prefix/lib/" \;
  done
  (cd "$src/src" && find . -name '*.h' -exec install -D -m644 {} "$prefix/include/bullet/{}" \;)
  local nm_tool="${BULLET_NM:-nm}" calls
  calls="$("$nm_tool" -u "$prefix"/lib/lib{LinearMath,BulletCollision,BulletDynamics}.a 2>/dev/null |
    grep -E " U (${BULLET_LIBM_NAMES})f?(@.*)?$" | sort -u || true)"
  if [ -n "$calls" ]; then
    echo "bullet: these libraries still call the C library's math:" >&2
    echo "$calls" >&2
    return 1
  fi
  printf 'flags %s\nrecipe %s\nmath portable\n' "$BULLET_CFLAGS" "$BULLET_RECIPE" > "$prefix/bullet-build.txt"
}
