#!/usr/bin/env bash
# A seeded run gives the same dump with and without a sound device: the title's click plays, and
# is live in the dump, for its decoded length in both. The machine without a sound card is
# played by a sound driver that cannot open; it says so in one line (which the dump's log shows)
# and nothing else changes.
#
#   sound_without_device.sh GAME_CLI WORK_DIR
set -euo pipefail
cli=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
export SDL_VIDEODRIVER=dummy EGL_PLATFORM=surfaceless LP_NUM_THREADS=2
unset GAME_LOG_QUIET GAME_LOG_LEVEL

play() {
  local driver=$1 name=$2
  SDL_AUDIODRIVER=$driver "$cli" --seed 4 --writable "$work/$name-data" \
    -e "wait 3.6; tap @Play_Button; dump $work/$name.json; wait 0.2; expect audio.played contains \"button Click.mp3\"" \
    >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; fail "the run with driver $driver failed"; }
}
play dummy device
play no-such-driver none

# The same dump, but for the log's line that tells of the missing device.
python3 - "$work/device.json" "$work/none.json" <<'PY' || fail "the dump without a sound device differs from the one with it"
import json, sys
device, none = (json.load(open(path)) for path in sys.argv[1:3])
told = [line for line in none["log"] if line.startswith("audio: no sound device")]
none["log"] = [line for line in none["log"] if line not in told]
if len(told) != 1 or device != none:
    for key in sorted(set(device) | set(none)):
        if device.get(key) != none.get(key):
            print("differs at %s:\n  with a device: %s\n  without: %s" % (key, device.get(key), none.get(key)), file=sys.stderr)
    sys.exit(1)
PY
grep -q '"button Click.mp3"' "$work/none.json" || fail "the click is not in the dump"
told=$(grep -c "no sound device" "$work/none.log" || true)
[ "$told" -eq 1 ] || fail "the missing device was told $told times: $(cat "$work/none.log")"
if grep -q "no sound device" "$work/device.log"; then fail "the run with a device said it had none"; fi
echo "sound without a device: the same dump"
