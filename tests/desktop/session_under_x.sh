# Sourced by the window tests that play a session and check it headless:
#   SCRIPT GAME_DESKTOP GAME_CLI X_DRIVE     (run under xvfb-run)
# Sets game, cli and drive from the arguments, a work folder removed at exit (kept when KEEP is
# set) that holds the game's data folder, the dummy sound driver, and `fail`.
set -euo pipefail
game=$1
cli=$2
drive=$3
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
fail() { echo "FAILED: $*" >&2; exit 1; }
