#!/usr/bin/env bash
# Runs the game in a window: installs what building and running it needs, builds the desktop host
# and the asset pack (nothing else) and starts it. On a built tree it goes straight to the window.
# Extra arguments go to the desktop host (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --player
if [ ! -f build/build.ninja ]; then
  # A fresh tree: the player's build leaves out tests and benchmarks (scripts/test.sh turns them
  # back on). A tree configured before keeps its settings; Ninja re-runs CMake by itself when a
  # CMakeLists.txt changes.
  scripts/configure.sh -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF
fi
# Ninja's "no work to do" and its check of the source folders are noise to a player; real
# progress and errors still show.
set +o pipefail
cmake --build --preset release -j "$(nproc)" --target game-desktop assets |
  { grep -Ev '^(ninja: no work to do\.|\[0/[0-9]+\] Re-checking globbed directories\.\.\.)$' || true; }
status=${PIPESTATUS[0]}
set -o pipefail
[ "$status" -eq 0 ] || exit "$status"
exec build/hosts/desktop/game-desktop "$@"
