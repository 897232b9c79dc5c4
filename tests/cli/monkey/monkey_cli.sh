#!/usr/bin/env bash
# game-cli --monkey as a whole.
#
#   monkey_cli.sh short  GAME_CLI WORK_DIR WxH   3000 events from the splash, with no fault
#   monkey_cli.sh repeat GAME_CLI WORK_DIR WxH   one seed twice prints the same; another seed plays otherwise
set -u
mode=$1 cli=$2 work=$3 size=$4
rm -rf "$work"
mkdir -p "$work"

monkey() {  # monkey NAME EVENTS SEED: runs into $work/NAME.{out,err}, returns game-cli's status
    local name=$1 events=$2 seed=$3
    "$cli" --size "$size" --seed "$seed" --writable "$work/writable-$name" --monkey "$events" \
        --monkey-out "$work/$name.cli" >"$work/$name.out" 2>"$work/$name.err"
}

case $mode in
short)
    if ! monkey short 3000 11; then
        echo "the monkey found a fault; its reproducer:"
        cat "$work/short.err" "$work/short.out"
        exit 1
    fi
    summary=$(cat "$work/short.out")
    echo "$summary"
    # It must have got past the menus into the activities, or it tested little.
    [[ $summary =~ ^monkey:\ 3000\ events,\ ([0-9]+)\ scenes ]] || { echo "no summary line"; exit 1; }
    (( BASH_REMATCH[1] >= 4 )) || { echo "only ${BASH_REMATCH[1]} scenes visited"; exit 1; }
    [[ -e "$work/short.cli" ]] && { echo "a reproducer was written though nothing failed"; exit 1; }
    ;;
repeat)
    monkey first 800 5; first=$?
    monkey second 800 5; second=$?
    monkey other 800 6
    (( first == second )) || { echo "the exit statuses differ: $first and $second"; exit 1; }
    cmp -s "$work/first.out" "$work/second.out" || { echo "two runs of one seed differ:"; diff "$work/first.out" "$work/second.out" | head -20; exit 1; }
    cmp -s "$work/first.err" "$work/second.err" || { echo "two runs of one seed say otherwise:"; diff "$work/first.err" "$work/second.err" | head -20; exit 1; }
    cmp -s "$work/first.out" "$work/other.out" && { echo "seeds 5 and 6 played the same run: the seed is not used"; exit 1; }
    echo "same seed, same run: $(head -1 "$work/first.out")"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
rm -rf "$work"
