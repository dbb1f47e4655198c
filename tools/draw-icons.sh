#!/usr/bin/env bash
# Draws the game's icon (web/icons/reefrun.svg) at the sizes the page, phones and the desktop ask
# for, into web/icons/. Run after changing the drawing and commit the pictures with it; the build
# only copies them. Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
icons="$root/web/icons"
command -v rsvg-convert > /dev/null || { echo "draw-icons.sh: needs rsvg-convert (apt-get install librsvg2-bin)" >&2; exit 2; }
for size in 32 180 192 256 512; do
  rsvg-convert -w "$size" -h "$size" "$icons/reefrun.svg" -o "$icons/icon-$size.png"
done
echo "draw-icons.sh: drew $(ls "$icons"/icon-*.png | wc -l) pictures in $icons"
