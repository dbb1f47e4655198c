#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; installs nothing when all are there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config git
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev
  libspdlog-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core xvfb xauth
)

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
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
