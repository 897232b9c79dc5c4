#!/usr/bin/env bash
# Ctrl-C and SIGTERM end a long game-cli run promptly, with a line naming the signal and the
# shell's exit status for it (130, 143), whether they come while it starts or while frames run.
#
#   stop_signal.sh GAME_CLI WORK_DIR
set -u
cli=$1 work=$2
mkdir -p "$work"
failed=0

# Waits (up to ten seconds) until process $1 catches signal number $2: before that the signal
# would meet the inherited disposition, not game-cli.
wait_for_handler() {
    for ((i = 0; i < 100; ++i)); do
        local caught
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null)
        [[ -n $caught ]] && (( (16#$caught >> ($2 - 1)) & 1 )) && return 0
        sleep 0.1
    done
    return 1
}

for case in "INT 2 130 0" "INT 2 130 2" "TERM 15 143 0" "TERM 15 143 2"; do
    read -r signal number status delay <<<"$case"
    "$cli" --scene LevelScreen --writable "$work/writable" -e 'wait 100000' 2>"$work/err" &
    pid=$!
    wait_for_handler "$pid" "$number" || { echo "game-cli never caught SIG$signal"; kill -KILL "$pid"; exit 1; }
    sleep "$delay"
    kill -"$signal" "$pid"
    # Ten seconds is far beyond "promptly"; a run that ignores the signal would take hours.
    for ((i = 0; i < 100; ++i)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        echo "SIG$signal after ${delay}s: still running 10 s later"
        failed=1
        continue
    fi
    wait "$pid"
    got=$?
    line=$(cat "$work/err")
    if [[ $got != "$status" || $line != *"game-cli: stopped by SIG$signal"* ]]; then
        echo "SIG$signal after ${delay}s: exit status $got (wanted $status), said: $line"
        failed=1
    else
        echo "SIG$signal after ${delay}s: $line"
    fi
done
exit $failed
