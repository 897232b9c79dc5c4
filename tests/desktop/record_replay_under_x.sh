#!/usr/bin/env bash
# A session played in the real window with real X input (clicks and drags, after a resize) and
# recorded with --record replays headless in game-cli to the same state: the window's final dump
# and the replay's agree on the frame, the scene, the node tree, the globals, the scene's
# counters, the host calls, the store and the sounds. The recorded script also checks itself
# (its closing `expect` lines).
#
#   record_replay_under_x.sh GAME_DESKTOP GAME_CLI X_DRIVE     (run under xvfb-run)
source "$(dirname "$0")/session_under_x.sh"

# Window pixels of a design point in a 1200 x 700 window (the design is 1024 x 768, y up): the
# picture keeps the launch window's 4:3 shape, 933.3 x 700 between black bars of 133.3 at the sides.
px() { python3 -c 'import sys; x, y = map(float, sys.argv[1:]); w = 700 * 1024 / 768; print("%.1f %.1f" % ((1200 - w) / 2 + x * w / 1024, (768 - y) * 700 / 768))' "$@"; }

"$game" --size 1024x768 --seed 11 --record "$work/session.cli" --dump "$work/window.json" 2>"$work/window.log" &
pid=$!
# The title's play button slides in; the window is made 1200 x 700 first, so the clicks land by
# the picture as it is shown between its bars. On the map: a drag pans it, the arrow of entry 2 opens the horse wash,
# where a leaf is dragged into the bin and the settings gear is tapped. Each step waits for the
# game time it needs (`frames`: the recording shows how far the game is), however loaded the
# machine.
s=$work/session.cli
python3 "$drive" "frames $s 260; resize 1200x700; sleep 0.5;
  click $(px 784 238); sleep 0.3; frames $s 200;
  drag $(px 800 400) $(px 500 400) 12; sleep 0.3; frames $s 30;
  click $(px 417 326); sleep 0.3; frames $s 180;
  drag $(px 536 314) $(px 922.8 316.8) 15; sleep 0.3; frames $s 60;
  click $(px 42 716); sleep 0.3; frames $s 60;
  close"
wait "$pid" || { cat "$work/window.log" >&2; fail "the recording window did not close cleanly"; }
[ -s "$work/window.json" ] || fail "the window wrote no dump"
grep -q '^move ' "$work/session.cli" || fail "no touch moves were recorded"

SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless GAME_LOG_QUIET=1 \
  "$cli" $(sed -n 's/^# size: *\([0-9x]*\)$/--size \1/p; s/^# seed: *\([0-9]*\)$/--seed \1/p' "$work/session.cli") \
  --writable "$work/replay" --script "$work/session.cli" -e "dump $work/replay.json" ||
  fail "the replay failed its checks (script: $(cat "$work/session.cli"))"

python3 - "$work/window.json" "$work/replay.json" <<'PY'
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
if window.get("scene") != "Horse_Clining":
    sys.exit("FAILED: the session ended in %s, not in the horse wash" % window.get("scene"))
if window["members"].get("Leaf_Count", 0) < 1:
    sys.exit("FAILED: the dragged leaf did not reach the bin (members %s)" % window["members"])
# What the game decides; `log` (the window logs its own lines) and `render` (the headless
# drawing's counters) belong to the hosts.
for key in ("time", "frame", "window", "design", "sceneCount", "scene", "sceneStack", "globals", "members",
            "host", "store", "audio", "tree"):
    if window.get(key) != replay.get(key):
        sys.exit("FAILED: the replay differs in '%s':\n window %s\n replay %s" %
                 (key, json.dumps(window.get(key))[:400], json.dumps(replay.get(key))[:400]))
print("recorded in the window, replayed headless: %d frames, the same state" % window["frame"])
PY
