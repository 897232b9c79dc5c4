#!/usr/bin/env bash
# A program with no asset pack beside it (neither installed nor in a build tree) says where it
# looked for one and exits 1, instead of running on missing files; --assets still reads one
# from elsewhere.
#
#   missing_pack.sh GAME_DESKTOP GAME_CLI ASSET_PACK
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
mkdir -p "$work/games"
cp "$1" "$2" "$work/games/"
pack=$3
export XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LP_NUM_THREADS=2
looked=$work/share/games/prince-princess-care/assets

# refused NAME COMMAND...: the program, run from the work folder, exits 1 naming where it looked.
refused() {
  local name=$1 status=0 out
  shift
  out=$(cd "$work" && "$@" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name without a pack exited $status: $out"
  grep -qF "no asset pack in $work/games/../share/games/prince-princess-care/assets" <<<"$out" ||
    fail "$name did not say where it looked ($looked): $out"
  if grep -q "^\[error\]" <<<"$out"; then fail "$name ran on missing files: $out"; fi
}
refused game-desktop "$work/games/game-desktop" --frames 1
refused game-cli env SDL_VIDEODRIVER=dummy "$work/games/game-cli" -e 'wait 0.1'
(cd "$work" && "$work/games/game-desktop" --assets "$pack" --frames 1 >"$work/log" 2>&1) ||
  fail "game-desktop --assets failed: $(cat "$work/log")"
(cd "$work" && SDL_VIDEODRIVER=dummy "$work/games/game-cli" --assets "$pack" -e 'wait 0.1' >"$work/log" 2>&1) ||
  fail "game-cli --assets failed: $(cat "$work/log")"
echo "missing pack: said and refused"
