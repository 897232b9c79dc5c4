#!/usr/bin/env bash
# Installs the Debian packages the project needs.
#
#   scripts/install-deps.sh            everything: build, run, test, benchmark, fuzz, generate assets
#   scripts/install-deps.sh --player   only what building and running the game in a window needs
#   scripts/install-deps.sh --web      what building the game for the browser needs (scripts/web.sh)
#
# Safe to run again: it asks dpkg once and does nothing when every package is present.
set -euo pipefail

# What building the game and its asset pack, and running it in a window, needs.
player_packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # engine dependencies
  libsdl2-dev libmpg123-dev libegl-dev libegl1-mesa-dev libgles-dev libgles2-mesa-dev
  libgl1-mesa-dri libpng-dev libdeflate-dev zlib1g-dev libfreetype-dev libpugixml-dev nlohmann-json3-dev
  # asset generation
  python3 python3-cairo python3-numpy lame libcairo2-dev fonts-dejavu-core fonts-cherrybomb
  # the X server's core fonts: SDL draws the exit and share dialogs with them, and a plain X
  # server (Xvfb, a bare session) has none of its own
  xfonts-base
)

# What the tests, benchmarks and fuzz targets add.
developer_packages=(
  git clang libclang-rt-dev
  # the JNI parts (the engine's JNI support, the Android host's library) and their tests on a
  # Java VM; without a JDK the build leaves them out
  openjdk-17-jdk-headless
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # desktop window without a display, driven by real X input (XTEST) in tests/desktop, with and
  # without a window manager
  xvfb xauth libxtst6 xdotool matchbox-window-manager
  # the Debian package (CPack reads the program's libraries with file and dpkg-shlibdeps) and
  # its checks: lintian, the launcher's and the metainfo's validators
  file dpkg-dev lintian desktop-file-utils appstream
  # the device's asset pack reader and log writer are compiled against the platform's asset
  # manager and log headers
  android-platform-frameworks-native-headers android-liblog-dev
  # the page's tests drive Debian's Chromium from Node (npm brings Playwright, pinned)
  chromium
)

# What the web build adds: the WebAssembly compiler, Node and npm (emscripten's JS optimizer runs
# on Node and needs a parser from npm), and dpkg-dev, whose dpkg-source unpacks the libraries'
# Debian sources that the web build compiles. Its asset pack is the player's. A Node that brings
# its own npm (and conflicts with Debian's) is kept as it is.
web_packages=(
  emscripten nodejs dpkg-dev
)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

case "${1:-}" in
  --player) packages=("${player_packages[@]}") ;;
  --web) packages=("${player_packages[@]}" "${web_packages[@]}") ;;
  "") packages=("${player_packages[@]}" "${developer_packages[@]}" "${web_packages[@]}") ;;
  *)
    echo "usage: scripts/install-deps.sh [--player | --web]" >&2
    exit 2
    ;;
esac

# One dpkg-query for the whole list; packages it does not know are reported on stderr and
# simply missing from its answer.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$NF == "installed" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
