#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing. Developer
# tools name the further packages they need as arguments (render_music.sh, listen.sh, balance.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbullet-dev librecast-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev
  libgles-dev libegl-dev libgl1-mesa-dri mesa-utils-bin
  fonts-dejavu-core fonts-comfortaa libpng-dev
  libtinygltf-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang python3
  libimgui-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
