#!/usr/bin/env bash
# The window on an X server without a window manager, driven by real X input. F11 makes the
# window itself cover the screen (1600 x 900 here) and the 4:3 picture fills its middle, with
# bars: a click where the play button shows presses it, in the design point it shows. F11 again
# puts the window back where and as it was. F12 saves the window as it is, in the data folder,
# saying where. A window dragged partly off the screen is still shot whole (the part off the
# screen black). Resized to other proportions and closed, it remembers its picture's size.
#
#   fullscreen_under_x.sh GAME_DESKTOP X_DRIVE     (run under xvfb-run -s "-screen 0 1600x900x24")
set -euo pipefail
game=$1
drive=$2
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy
fail() { echo "FAILED: $*" >&2; [ -f "$work/window.log" ] && cat "$work/window.log" >&2; exit 1; }
data=$XDG_DATA_HOME/prince-princess-care
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

"$game" --size 800x600 --seed 2 --record "$work/session.cli" >"$work/window.log" 2>&1 &
pid=$!
s=$work/session.cli
# The play button's centre is design (784, 238): in the fullscreen picture, 1200 x 900 from
# x = 200, that is window pixel (1119, 621).
python3 "$drive" "frames $s 150; geometry; key F11; sleep 1; geometry; key F12; sleep 0.5; frames $s 30;
  click 1119 621; frames $s 60; key F11; sleep 1; geometry; move 1200 700; sleep 0.5; geometry;
  window-shot $work/edge.png; close" >"$work/geometry" || fail "x_drive failed"
wait "$pid" || fail "the window did not close cleanly"

mapfile -t geometry <"$work/geometry"
[ "${geometry[0]}" = "800x600+400+150" ] || fail "the window opened at ${geometry[0]}"
[ "${geometry[1]}" = "1600x900+0+0" ] || fail "F11 left the window at ${geometry[1]}, not covering the screen"
[ "${geometry[2]}" = "800x600+400+150" ] || fail "the second F11 left the window at ${geometry[2]}"
[ "${geometry[3]}" = "800x600+1200+700" ] || fail "the window was not moved: ${geometry[3]}"

# The click landed on the play button as the picture showed it.
down=$(grep -m1 '^down ' "$s") || fail "no touch was recorded"
read -r _ x y <<<"$down"
awk -v x="$x" -v y="$y" 'BEGIN { exit !(x > 776 && x < 792 && y > 230 && y < 246) }' ||
  fail "the click at the play button's pixel reached the game at $x $y, not near 784 238"
grep -q '^expect scene == "LevelScreen"$' "$s" || fail "the play button was not pressed: $(grep '^expect scene' "$s")"

shot=$data/screenshot-1.png
[ -f "$shot" ] || fail "F12 saved no screenshot-1.png in the data folder"
grep -q "screenshot saved as $shot" "$work/window.log" || fail "F12 did not say where the screenshot went"
[ "$(png_size "$shot")" = 1600x900 ] || fail "the screenshot is $(png_size "$shot"), not the fullscreen window's 1600x900"

[ "$(png_size "$work/edge.png")" = 800x600 ] || fail "the shot of a window across the edge is $(png_size "$work/edge.png")"

# A launch at the default 4:3 size resized to 16:9 remembers its picture (the window without the
# bars), so that the next launch lays the game out 4:3 again.
[ ! -f "$data/window-size.txt" ] || fail "a window opened with --size remembered its size"
"$game" >"$work/window.log" 2>&1 &
pid=$!
python3 "$drive" "sleep 2; resize 1600x900; sleep 1; close" || fail "x_drive failed"
wait "$pid" || fail "the window did not close cleanly"
[ "$(cat "$data/window-size.txt" 2>/dev/null)" = 1200x900 ] ||
  fail "the resized window remembered '$(cat "$data/window-size.txt" 2>/dev/null)', not its 1200x900 picture"
echo "fullscreen without a window manager: ok"
