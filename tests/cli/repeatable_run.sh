#!/usr/bin/env bash
# Runs one seeded game-cli script twice, the second time while other processes keep every core
# busy, and fails unless the two dumps are the same byte for byte.
#
#   repeatable_run.sh GAME_CLI SCRIPT WORK_DIR [game-cli options...]
set -u
cli=$1 script=$2 work=$3
shift 3
mkdir -p "$work"

busy=()
stop_busy() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
    busy=()
}
trap stop_busy EXIT

run() {
    # The same writable folder both times (its path is in the log), empty at the start.
    rm -rf "$work/writable"
    "$cli" "$@" --writable "$work/writable" --script "$script" >"$work/$out" 2>"$work/$out.err"
}

out=quiet.json run "$@" || { echo "the quiet run failed:"; cat "$work/quiet.json.err"; exit 1; }

cores=$(nproc 2>/dev/null || echo 2)
(( cores > 8 )) && cores=8
for ((i = 0; i < cores; ++i)); do
    ( while :; do :; done ) &
    busy+=($!)
done
out=loaded.json run "$@"
status=$?
stop_busy
(( status == 0 )) || { echo "the run under load failed:"; cat "$work/loaded.json.err"; exit 1; }

# The dumps must hold what could differ: a live one-shot effect and the share call.
for wanted in '"ShowShareDailog"' '"jums.mp3"' '"effects"'; do
    grep -q -- "$wanted" "$work/quiet.json" || { echo "the dump has no $wanted: the script no longer shows it"; exit 1; }
done
if ! cmp -s "$work/quiet.json" "$work/loaded.json"; then
    echo "the run under load differs from the quiet one:"
    diff -u "$work/quiet.json" "$work/loaded.json" | head -60
    exit 1
fi
echo "the dumps match ($(wc -c <"$work/quiet.json") bytes, $cores busy processes)"
