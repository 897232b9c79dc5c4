#!/usr/bin/env bash
# The window opens only landscape, since the scenes are laid out for it: a portrait or square
# --size is refused with exit status 2, and a remembered size that is not landscape (a window
# dragged taller than wide) gives way to the default 1024 x 768, while a landscape one is used.
# The window draws on SDL's offscreen driver; the size shows in the saved frame.
#
#   window_size_options.sh GAME_DESKTOP
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export XDG_DATA_HOME=$work/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless LP_NUM_THREADS=2
# The width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

for size in 600x800 800x800 768x1024; do
  status=0
  out=$("$game" --size "$size" --frames 1 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "--size $size exited $status, not 2"
  grep -q "not landscape" <<<"$out" || fail "--size $size was refused without saying why: $out"
done

mkdir -p "$XDG_DATA_HOME/prince-princess-care"
for remembered in "600x800:1024x768" "900x900:1024x768" "1200x700:1200x700"; do
  echo "${remembered%%:*}" >"$XDG_DATA_HOME/prince-princess-care/window-size.txt"
  "$game" --frames 1 --screenshot "$work/shot.png" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the window did not run"; }
  [ "$(png_size "$work/shot.png")" = "${remembered#*:}" ] ||
    fail "remembered ${remembered%%:*}: the window opened at $(png_size "$work/shot.png"), not ${remembered#*:}"
done
echo "window size options: ok"
