#!/usr/bin/env bash
# The desktop's dialogs on a real X server, driven by real X input: the exit dialog opens over
# the title on Back and the game goes on drawing and running under it (two screenshots taken a
# second apart differ, and the recorded session counts the frames played while it was open);
# Escape answers Stay. The settings panel's share button opens the share dialog naming the saved
# picture; Escape closes it. Back to the title and Back again: Return answers Leave and the window
# closes by itself. Each answer is logged; the recorded session, with both host calls, replays
# headless. A window closed while its dialog is open takes the dialog with it.
#
#   dialogs_under_x.sh GAME_DESKTOP GAME_CLI X_DRIVE     (run under xvfb-run)
source "$(dirname "$0")/session_under_x.sh"

# The answers are logged at info, which the window shows only when asked.
"$game" --size 1024x768 --seed 5 --log-level info --record "$work/session.cli" >"$work/window.log" 2>&1 &
pid=$!
# Window pixels of a 1024 x 768 window: the play button (784, 530), entry 2's arrow on the map
# (717, 442), the settings gear (42, 52) and, folded out, its share button (490, 52). Each step
# waits for the game time it needs (`frames`: the recording shows how far the game is), however
# loaded the machine.
s=$work/session.cli
python3 "$drive" "frames $s 150; key Escape; window Leave the game?; sleep 1; screenshot $work/exit-1.png;
  sleep 1; screenshot $work/exit-2.png; focus; key Escape; gone Leave the game?; sleep 0.5;
  window Prince Care; frames $s 150; click 784 530; sleep 0.3; frames $s 200;
  click 717 442; sleep 0.3; frames $s 180; click 42 52; sleep 0.3; frames $s 120; click 490 52;
  window Share the picture; sleep 0.5; screenshot $work/share.png; focus; key Escape; gone Share the picture; sleep 0.5;
  window Prince Care; focus; sleep 0.5; key Escape; sleep 0.3; frames $s 200; key Escape; sleep 0.3; frames $s 260;
  key Escape; window Leave the game?; focus; key Return; gone Leave the game?"
wait "$pid" || { cat "$work/window.log" >&2; fail "the window did not end by itself after Leave"; }

for line in "desktop: exit dialog: stay" "desktop: share: closed" "desktop: exit dialog: leave"; do
  grep -q "$line" "$work/window.log" || { cat "$work/window.log" >&2; fail "no log line '$line'"; }
done
cmp -s "$work/exit-1.png" "$work/exit-2.png" && fail "the title did not move under the exit dialog"
# The frames the game played between the first Back and the next input: the dialog was open for
# two seconds of them.
under=$(awk '/^key back/ && !seen { seen = 1; next }
             seen && /^wait / { frames += int($2 * 60 + 0.5); next }
             seen { exit } END { print frames + 0 }' "$work/session.cli")
[ "${under:-0}" -ge 30 ] || fail "only ${under:-0} frames ran while the exit dialog was open"

SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless GAME_LOG_QUIET=1 \
  "$cli" --size 1024x768 --seed 5 --writable "$work/replay" --script "$work/session.cli" \
  -e 'expect host contains showExitDialog; expect host contains ShowShareDailog' ||
  fail "the session with the dialogs did not replay (script: $(cat "$work/session.cli"))"
# The window closed while a dialog is open takes the dialog with it.
"$game" --size 1024x768 --record "$work/closed.cli" >"$work/closed.log" 2>&1 &
pid=$!
python3 "$drive" "frames $work/closed.cli 150; key Escape; window Leave the game?; sleep 0.5; window Prince Care; close; gone Leave the game?"
wait "$pid" || { cat "$work/closed.log" >&2; fail "the window closed over its dialog did not end cleanly"; }
echo "dialogs under X: the game ran $under frames under the exit dialog; stay, close and leave were acted on"
