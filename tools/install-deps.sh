#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; installs nothing when all are there.
# --web adds what the web build and its browser test need (emscripten, chromium, ...).
set -euo pipefail

packages=(
  g++ cmake make pkg-config git clang-format
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev
  libspdlog-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core xvfb xauth libxtst6
  libcpp-httplib-dev libpqxx-dev libssl-dev postgresql-15
  dpkg-dev  # unpacks Bullet's source package (tools/bullet-deps.sh)
)
if [ "${1:-}" = "--web" ]; then
  # The compiler and the browser.
  packages+=(emscripten chromium python3-websockets)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another apt run (a second build on the same machine) may hold the locks for a while: wait for it.
for attempt in 1 2 3 4 5 6; do
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq && break
  [ "$attempt" -eq 6 ] && exit 1
  sleep 10
done
$sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
