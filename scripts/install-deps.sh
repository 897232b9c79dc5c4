#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run, test and generate its assets.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  # toolchain and test tools
  build-essential cmake ninja-build pkg-config git clang libclang-rt-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # engine dependencies
  libsdl2-dev libsdl2-mixer-dev libegl-dev libegl1-mesa-dev libgles-dev libgles2-mesa-dev
  libgl1-mesa-dri libpng-dev zlib1g-dev libfreetype-dev libpugixml-dev nlohmann-json3-dev
  # JNI tests
  openjdk-17-jdk-headless
  # asset generation
  python3 python3-cairo python3-numpy lame libcairo2-dev fonts-dejavu-core fonts-cherrybomb
  # desktop window without a display
  xvfb xauth
)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
