#!/usr/bin/env bash
# The game's simulation calls no transcendental function of the C library: each C library (the
# desktop's glibc, the browser's) rounds sinf, atan2f or powf its own way, and a run recorded on one
# would not replay on the other. Only drawing and sound may call them; everything else uses
# platform/portable_math/portable_math.h. Reads the undefined symbols of every object in the game's
# libraries (and Bullet's, which tools/bullet-deps.sh routes to the portable math).
#
# Usage: simulation_math.sh NM BUILD_DIR BULLET_LIB...
set -euo pipefail
nm_tool="$1" build="$2"
shift 2
names='sin|cos|tan|asin|acos|atan|atan2|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|sincos|sinh|cosh|tanh'
# Objects that only make pictures or sound: meshes, particles, the projection, the synthesiser,
# the renderer and the window shell. And the bots (libreef_autoplay), which play as a finger does:
# a recording keeps the pointer events they make, not how they chose them.
drawing='(_meshes|mesh_builder|particle_system|mat4|audio_synth)\.cpp\.o$'
found=0
while IFS= read -r lib; do
  case "$(basename "$lib")" in libreef_render.a|libreef_client.a|libreef_web_client.a|libreef_autoplay.a) continue ;; esac
  while IFS= read -r line; do
    member="${line%%: *}"
    [[ "$member" =~ $drawing ]] && continue
    echo "calls the C library's math: $line"
    found=1
  done < <("$nm_tool" -A -u "$lib" 2>/dev/null | grep -E " U (${names})[fl]?(@.*)?$" || true)
done < <(find "$build" -name 'libreef_*.a'; printf '%s\n' "$@")
[ "$found" -eq 0 ] && echo "no simulation code calls the C library's transcendental functions"
exit "$found"
