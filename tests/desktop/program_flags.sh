#!/usr/bin/env bash
# Every program prints the project's version with --version, and the two hosts take --log-level:
# the window shows warnings and errors only unless GAME_LOG_LEVEL or the flag asks for more, the
# headless host keeps info lines unless told otherwise, and a level they do not know is refused
# with exit status 2. The window draws on SDL's offscreen driver (no display needed); each run
# is timed on whole 1/60 s frames (--record), so the title, which logs at info, is reached.
#
#   program_flags.sh VERSION GAME_DESKTOP GAME_CLI TOUCH_AREA_CHECK
set -euo pipefail
version=$1
desktop=$2
cli=$3
touchcheck=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LP_NUM_THREADS=2
unset GAME_LOG_QUIET GAME_LOG_LEVEL

for program in "$desktop" "$cli" "$touchcheck"; do
  name=$(basename "$program")
  out=$("$program" --version) || fail "$name --version exited $?"
  [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"
done

# The log lines a run prints on standard error; the title logs "From File" at info.
window() { SDL_VIDEODRIVER=offscreen "$desktop" --size 800x600 --frames 300 --record "$work/run.cli" "$@" 2>&1; }
headless() { SDL_VIDEODRIVER=dummy "$cli" --writable "$work/cli" -e 'wait 5' "$@" 2>&1; }
shows_info() { grep -q '^\[info\] From File' <<<"$1"; }

shows_info "$(window)" && fail "the window printed info lines by default"
shows_info "$(window --log-level info)" || fail "the window left out info lines under --log-level info"
shows_info "$(GAME_LOG_LEVEL=info window)" || fail "the window left out info lines under GAME_LOG_LEVEL=info"
shows_info "$(GAME_LOG_LEVEL=info window --log-level error)" && fail "--log-level did not win over GAME_LOG_LEVEL"
shows_info "$(headless)" || fail "game-cli left out info lines by default"
shows_info "$(headless --log-level warning)" && fail "game-cli printed info lines under --log-level warning"
shows_info "$(GAME_LOG_LEVEL=error headless)" && fail "game-cli printed info lines under GAME_LOG_LEVEL=error"

for program in "$desktop" "$cli"; do
  status=0
  out=$(SDL_VIDEODRIVER=offscreen "$program" --log-level loud 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "$(basename "$program") --log-level loud exited $status, not 2"
  grep -q "loud" <<<"$out" || fail "$(basename "$program") did not name the level it refused: $out"
done
echo "program flags: ok"
