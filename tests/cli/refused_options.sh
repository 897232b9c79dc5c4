#!/usr/bin/env bash
# The programs refuse what they cannot do as asked, with a line saying why and a non-zero
# status, instead of running something else and reporting success: numbers that are not
# numbers or are out of range, a script that is a folder, a pack folder that does not exist,
# a wait too long to count. A very long wait that can be counted plays (stopped here by SIGTERM
# once it has played some frames).
#
#   refused_options.sh GAME_CLI GAME_DESKTOP WORK_DIR     (GAME_DESKTOP may be "-": not built)
set -u
cli=$1 desktop=$2 work=$3
rm -rf "$work"
mkdir -p "$work/writable" "$work/a-folder"
failed=0

# expect STATUS TEXT PROGRAM ARGS...: the program exits with STATUS and says TEXT on stderr.
expect() {
    local want=$1 text=$2
    shift 2
    timeout 60 "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [[ $got != "$want" || $(cat "$work/err") != *"$text"* ]]; then
        echo "FAIL: ${*:2}: status $got (wanted $want), said: $(head -c 300 "$work/err")"
        failed=1
    else
        echo "ok: ${*:2}: $(head -1 "$work/err")"
    fi
}

run=("$cli" --writable "$work/writable")
expect 2 "it is a folder" "${run[@]}" --script "$work/a-folder"
expect 2 "cannot read the script" "${run[@]}" --script "$work/no-such-script.cli"
expect 2 "no folder '$work/no-such-pack'" "${run[@]}" --assets "$work/no-such-pack" -e 'wait 1'
expect 2 "--seed wants" "${run[@]}" --seed 5abc -e 'wait 1'
expect 2 "--seed wants" "${run[@]}" --seed 4294967296 -e 'wait 1'
expect 2 "--size wants" "${run[@]}" --size 1024x768x -e 'wait 1'
expect 2 "--monkey wants" "${run[@]}" --monkey 1.5
expect 1 "wait needs a number of seconds from 0 to" "${run[@]}" --scene LevelScreen -e 'wait 1e300'
expect 1 "command 1 (wait 1e300): wait needs" "${run[@]}" --scene LevelScreen -e "wait 1e300; dump -"

# wait 50000000: three billion frames, more than an int counts. It plays until stopped.
"${run[@]}" --scene LevelScreen -e 'wait 50000000' 2>"$work/err" &
pid=$!
sleep 3
kill -TERM "$pid"
wait "$pid"
got=$?
line=$(cat "$work/err")
frame=$(sed -n 's/.*stopped by SIGTERM at frame \([0-9]*\).*/\1/p' "$work/err")
if [[ $got != 143 || -z $frame || $frame -lt 1 ]]; then
    echo "FAIL: wait 50000000: status $got (wanted 143 after playing), said: $line"
    failed=1
else
    echo "ok: wait 50000000 played $frame frames until stopped"
fi

if [[ $desktop != - ]]; then
    for frames in 5abc 1e12 99999999999 0 -3 ""; do
        expect 2 "--frames wants a number from 1 to" "$desktop" --frames "$frames"
    done
    expect 2 "--seed wants" "$desktop" --record "$work/r.cli" --seed 12x
    expect 2 "--size wants" "$desktop" --size 640x480junk
    expect 2 "no folder '$work/no-such-pack'" "$desktop" --assets "$work/no-such-pack" --frames 1
fi
exit $failed
