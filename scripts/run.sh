#!/usr/bin/env bash
# Runs the game in a window: installs what building and running it needs, builds the desktop host
# and the asset pack (nothing else) and starts it. On a built tree it goes straight to the window.
# Extra arguments go to the desktop host (see the README); relative paths in them (--screenshot,
# --record, --dump, --assets) are taken from the folder this is started in.
#
# The build says nothing unless something needs saying: a fresh tree prints one line before it
# configures and builds, and after that only compiler messages and errors reach the terminal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --player
if [ ! -f "$root/build/build.ninja" ]; then
  # A fresh tree: the player's build leaves out tests and benchmarks (scripts/test.sh turns them
  # back on). A tree configured before keeps its settings; Ninja re-runs CMake by itself when a
  # CMakeLists.txt changes.
  echo "run.sh: building the game and its asset pack (the first time takes a few minutes)" >&2
  "$root/scripts/configure.sh" --log-level=WARNING -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >/dev/null
fi
# Ninja's --quiet drops its progress lines (so its output can go through a filter without each
# step printing a line of its own); the filter drops its "no work to do". What a compiler or the
# asset generator prints still shows. GAME_JOBS, when set, is the number of parallel build jobs
# (else Ninja's own choice). The build runs in the tree's root, the game in the caller's folder.
set +o pipefail
(cd "$root" && cmake --build --preset release ${GAME_JOBS:+-j "$GAME_JOBS"} --target game-desktop assets -- --quiet) |
  { grep -v '^ninja: no work to do\.$' || true; }
status=${PIPESTATUS[0]}
set -o pipefail
[ "$status" -eq 0 ] || exit "$status"
exec "$root/build/hosts/desktop/game-desktop" "$@"
