#!/usr/bin/env bash
# The real window on an X server, driven by real X input: resized to 1280 x 960 (the launch's
# 4:3) and closed as a window manager closes it, it saves that size in the game's data folder and
# the next run opens at it; a run given --size opens at that size and leaves the remembered one
# alone.
#
#   window_under_x.sh GAME_DESKTOP X_DRIVE     (run under xvfb-run)
set -euo pipefail
game=$1
drive=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy
folder=$data/prince-princess-care

png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }
fail() { echo "FAILED: $*" >&2; exit 1; }

"$game" >/dev/null 2>&1 &
pid=$!
python3 "$drive" 'sleep 1.5; resize 1280x960; sleep 0.5; close'
wait "$pid" || fail "the window did not close cleanly"
[ "$(cat "$folder/window-size.txt")" = 1280x960 ] || fail "remembered '$(cat "$folder/window-size.txt" 2>/dev/null)', not 1280x960"

"$game" --frames 30 --screenshot "$data/reopened.png" >/dev/null 2>&1 || fail "the second run failed"
[ "$(png_size "$data/reopened.png")" = 1280x960 ] || fail "reopened at $(png_size "$data/reopened.png"), not 1280x960"

"$game" --size 800x600 --frames 30 --screenshot "$data/sized.png" >/dev/null 2>&1 || fail "the --size run failed"
[ "$(png_size "$data/sized.png")" = 800x600 ] || fail "--size 800x600 opened at $(png_size "$data/sized.png")"
[ "$(cat "$folder/window-size.txt")" = 1280x960 ] || fail "a --size run changed the remembered size"
echo "window under X: size remembered and restored"
