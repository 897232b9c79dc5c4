#!/usr/bin/env bash
# Runs the game. Installs what is missing and builds the release preset first.
# Until the desktop window host exists this runs the engine demo headless through game-cli and
# prints its state after three seconds; extra arguments go to game-cli (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release -G Ninja
cmake --build --preset release -j "$(nproc)"
if [ -x build/hosts/desktop/game-desktop ]; then
  exec build/hosts/desktop/game-desktop "$@"
fi
echo "run: no desktop host yet; running the engine demo headless with game-cli" >&2
exec build/hosts/cli/game-cli "$@"
