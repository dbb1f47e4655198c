#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a staging prefix puts the executable, the
# assets, the menu entry and the icon in their places; with the checkout and the build tree hidden
# (an empty folder mounted over each in a private mount namespace) the installed copy plays level 1
# headless to its end and opens level 2. Then the Debian package: it holds the same files and declares
# the libraries it links and the GL drivers and font it opens.
# Usage: installed_copy.sh BUILD_DIR SOURCE_DIR   (exit 77: no mount namespace here, skipped)
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
stage="$(mktemp -d /tmp/reefrun-install.XXXXXX)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "installed_copy: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$stage/usr" > /dev/null
placed=(bin/reefrun share/reefrun/assets/game_config.json share/reefrun/assets/levels
  share/applications/reefrun.desktop share/icons/hicolor/scalable/apps/reefrun.svg
  share/icons/hicolor/256x256/apps/reefrun.png)
for f in "${placed[@]}"; do [ -e "$stage/usr/$f" ] || fail "cmake --install put no $f under the prefix"; done
grep -qx 'Exec=reefrun' "$stage/usr/share/applications/reefrun.desktop" || fail "the menu entry does not start reefrun"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$stage/usr/share/applications/reefrun.desktop"; fi

hide=(unshare -m --propagation private)
[ "$(id -u)" -eq 0 ] || hide=(unshare -rm --propagation private)
if ! "${hide[@]}" true 2> /dev/null; then
  echo "installed_copy: no private mount namespace on this machine; skipped" >&2
  exit 77
fi
# Inside: hide the build tree, then the checkout, check that they are gone, play from the copy.
play='mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && ! test -e "$2/assets" && cd / &&
  exec "$3/usr/bin/reefrun" --headless --autoplay --level 1 --seed 1 --seconds 40 --settings :memory: --verbose'
out="$("${hide[@]}" env -u REEFRUN_ASSETS XDG_STATE_HOME="$stage/state" sh -c "$play" sh "$build" "$source" "$stage" 2>&1)" ||
  fail "the installed copy failed with the source tree hidden:"$'\n'"$out"
grep -q 'PlatformIndex: 1' <<< "$out" || fail "the installed copy did not open level 1:"$'\n'"$out"
grep -q 'PlatformIndex: 2' <<< "$out" || fail "the installed copy did not play level 1 to its end:"$'\n'"$out"

cpack --config "$build/CPackConfig.cmake" -B "$stage/package" > "$stage/cpack.log" 2>&1 || fail "cpack failed:"$'\n'"$(cat "$stage/cpack.log")"
deb=("$stage"/package/reefrun_*.deb)
[ -f "${deb[0]}" ] || fail "cpack made no .deb"
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
# (Bullet is linked in: the game builds it from Debian's source with its portable math.)
for needed in libsdl2 libepoxy0 libgl1 libgl1-mesa-dri fonts-dejavu-core; do
  grep -q "$needed" <<< "$depends" || fail "the package does not depend on $needed: $depends"
done
listing="$(dpkg-deb -c "${deb[0]}")"
for f in "${placed[@]}"; do grep -q "\./usr/$f" <<< "$listing" || fail "the package holds no /usr/$f"; done
echo "installed_copy: installed, played level 1 with the source hidden, packaged $(basename "${deb[0]}")"
