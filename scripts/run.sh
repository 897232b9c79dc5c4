#!/usr/bin/env bash
# Runs the game. Installs what is missing and builds the release preset first.
# Extra arguments go to the desktop host (see the README). Should the desktop host not have been
# built, the game runs headless through game-cli instead and prints its state after three seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release -G Ninja
cmake --build --preset release -j "$(nproc)"
if [ -x build/hosts/desktop/game-desktop ]; then
  exec build/hosts/desktop/game-desktop "$@"
fi
echo "run: no desktop host built; running the game headless with game-cli" >&2
exec build/hosts/cli/game-cli "$@"
