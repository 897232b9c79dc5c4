#!/usr/bin/env bash
# scripts/run.sh, on a stand-in of the repository (its own scripts are stand-ins, and so are
# cmake and the game): started from another folder, the game runs in that folder with the
# arguments given, so relative --screenshot, --record and --dump files land there; the build runs
# in the repository's root with Ninja kept quiet; a built tree prints nothing before the game,
# a fresh one a single line before it configures (quietly) and builds; a failed build shows its
# error and stops.
#
#   run_script_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

repo=$work/repo
mkdir -p "$repo/scripts" "$repo/build/hosts/desktop" "$work/bin" "$work/player"
cp "$source/scripts/run.sh" "$repo/scripts/run.sh"
cat >"$repo/scripts/install-deps.sh" <<'STUB'
#!/bin/sh
echo "install-deps $*" >>"$RUN_TEST_LOG"
STUB
cat >"$repo/scripts/configure.sh" <<'STUB'
#!/bin/sh
cd "$(dirname "$0")/.."
echo "configure in $PWD: $*" >>"$RUN_TEST_LOG"
echo "-- Configuring done"
: >build/build.ninja
STUB
# Ninja's own line for a tree with nothing to build, and (when asked) a compiler's warning and a
# failed build.
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
echo "cmake in $PWD: $*" >>"$RUN_TEST_LOG"
echo "ninja: no work to do."
[ -z "${RUN_TEST_FAIL_BUILD:-}" ] || { echo "game.cpp:1: error: broken"; exit 1; }
STUB
cat >"$repo/build/hosts/desktop/game-desktop" <<'STUB'
#!/bin/sh
echo "game in $PWD: $*" >>"$RUN_TEST_LOG"
STUB
chmod +x "$repo/scripts/"*.sh "$work/bin/cmake" "$repo/build/hosts/desktop/game-desktop"
export PATH=$work/bin:$PATH RUN_TEST_LOG=$work/log
unset GAME_JOBS

# A fresh tree: one line, then the build and the game.
(cd "$work/player" && "$repo/scripts/run.sh" --screenshot shot.png --record "my session.cli") >"$work/out" 2>&1 ||
  fail "run.sh failed: $(cat "$work/out")"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "a fresh tree printed $(wc -l <"$work/out") lines: $(cat "$work/out")"
grep -q "^configure in $repo: .*-DGAME_BUILD_TESTS=OFF" "$work/log" || fail "not configured in the root: $(cat "$work/log")"
# A built tree: nothing at all before the game.
: >"$work/log"
(cd "$work/player" && "$repo/scripts/run.sh" --screenshot shot.png --record "my session.cli") >"$work/out" 2>&1 ||
  fail "run.sh failed: $(cat "$work/out")"
[ ! -s "$work/out" ] || fail "a built tree printed: $(cat "$work/out")"
grep -q "^configure" "$work/log" && fail "a built tree was configured again"
grep -q "^cmake in $repo: --build --preset release --target game-desktop assets -- --quiet$" "$work/log" ||
  fail "the build did not run quietly in the root: $(cat "$work/log")"
grep -qxF "game in $work/player: --screenshot shot.png --record my session.cli" "$work/log" ||
  fail "the game did not run in the caller's folder with its arguments: $(cat "$work/log")"
# GAME_JOBS reaches the build.
: >"$work/log"
(cd "$work/player" && GAME_JOBS=3 "$repo/scripts/run.sh") >/dev/null 2>&1 || fail "run.sh with GAME_JOBS failed"
grep -q "^cmake in $repo: --build --preset release -j 3 " "$work/log" || fail "GAME_JOBS was not used: $(cat "$work/log")"
# A failed build shows the compiler's words and stops before the game, with the build's status.
: >"$work/log"
status=0
(cd "$work/player" && RUN_TEST_FAIL_BUILD=1 "$repo/scripts/run.sh") >"$work/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a failed build ended run.sh with status $status"
grep -q "error: broken" "$work/out" || fail "the compiler's error did not show: $(cat "$work/out")"
grep -q "^game" "$work/log" && fail "the game started after a failed build"
echo "run.sh: ok"
