#!/usr/bin/env bash
# The long monkey: plays at least TOTAL random events, split over JOBS processes side by side,
# each a series of runs of RUN_EVENTS events. The runs start in turn from the splash and from every
# scene (the monkey seldom gets deep into the storyline by itself), on a 4:3 and a 16:9 window,
# each with a seed of its own. A run that finds a fault stops there; its reproducer is kept as
# WORK_DIR/found-SCENE-SIZE-SEED.cli and the series goes on with the next run. Not part of ctest:
# meant for the sanitizer build, for minutes to hours.
#
#   long_run.sh GAME_CLI WORK_DIR TOTAL [JOBS] [RUN_EVENTS] [FIRST_SEED]
#
# Process j's run r has the seed FIRST_SEED + 1000 j + r (FIRST_SEED 10000 by default), so another
# FIRST_SEED plays other runs.
# Each run's line (events, wall seconds, the monkey's summary) goes to WORK_DIR/runs.txt; at the
# end it prints the events played, the events per second of one process and the faults found, and
# exits 1 when there were any.
set -u
cli=$1 work=$2 total=$3 jobs=${4:-6} per=${5:-20000} first_seed=${6:-10000}
mkdir -p "$work"
: >"$work/runs.txt"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export EGL_PLATFORM=${EGL_PLATFORM:-surfaceless} GAME_LOG_QUIET=1 LP_NUM_THREADS=${LP_NUM_THREADS:-1}

# MONKEY_SCENES="Hair_Remove Horse_Zoom" starts the runs from those scenes only: many short runs
# from a scene the monkey soon leaves play more of it than a few long ones.
default_scenes="SplashScreen MainScreen LevelScreen Prince_Spa Hair_Remove Prince_Salon Horse_Clining Horse_Zoom
                Horse_Riding Phase4 Price_Eng"
# shellcheck disable=SC2206 # the names are split at blanks on purpose
scenes=(${MONKEY_SCENES:-$default_scenes})
sizes=(1024x768 1920x1080)

series() {  # series JOB EVENTS: runs until EVENTS are played
    local job=$1 target=$2 played=0 run=0
    while (( played < target )); do
        local pick=$(( job * 5 + run ))
        local scene=${scenes[$(( pick % ${#scenes[@]} ))]} size=${sizes[$(( (job + pick / ${#scenes[@]}) % 2 ))]}
        local seed=$(( first_seed + job * 1000 + run )) name=run-$job-$run
        local start=$SECONDS
        "$cli" --size "$size" --seed "$seed" --scene "$scene" --writable "$work/writable-$name" \
            --monkey "$per" --monkey-out "$work/$name.cli" >"$work/$name.out" 2>"$work/$name.err"
        local status=$? wall=$(( SECONDS - start ))
        local summary
        summary=$(grep -h 'monkey: [0-9]* events' "$work/$name.out" "$work/$name.err" | head -1)
        local events
        events=$(sed -n 's/.*monkey: \([0-9]*\) events.*/\1/p' <<<"$summary")
        played=$(( played + ${events:-0} ))
        echo "$name status=$status scene=$scene size=$size seed=$seed events=${events:-0} wall=${wall}s :: $summary" \
            >>"$work/runs.txt"
        [[ -e "$work/$name.cli" ]] && mv "$work/$name.cli" "$work/found-$scene-$size-$seed.cli"
        # A failed status with no reproducer (a sanitizer's report at exit, say): keep what it said.
        # Seen so far: LeakSanitizer's own tracer failing at exit ("LeakSanitizer has encountered a
        # fatal error") on a busy machine, not a fault of the game's; a replay of the run is clean.
        [[ $status != 0 && ! -e "$work/found-$scene-$size-$seed.cli" ]] &&
            cp "$work/$name.err" "$work/exit-$scene-$size-$seed.err"
        rm -rf "$work/writable-$name" "$work/$name.out" "$work/$name.err"
        # A run that could not start at all (no events) would loop for ever.
        (( ${events:-0} > 0 )) || { echo "$name played no event: $summary" >>"$work/runs.txt"; return; }
        run=$(( run + 1 ))
    done
}

pids=()
stop() {  # ends every series and the game-cli it is running
    for pid in "${pids[@]}"; do
        local children
        children=$(ps -o pid= --ppid "$pid" 2>/dev/null)
        kill "$pid" $children 2>/dev/null
    done
    exit 130
}
trap stop INT TERM
start=$SECONDS
for (( job = 0; job < jobs; ++job )); do
    series "$job" $(( (total + jobs - 1) / jobs )) &
    pids+=($!)
done
wait
wall=$(( SECONDS - start ))

events=$(sed -n 's/.* events=\([0-9]*\) .*/\1/p' "$work/runs.txt" | paste -sd+ | bc)
found=$(ls "$work"/found-*.cli 2>/dev/null | wc -l)
exits=$(ls "$work"/exit-*.err 2>/dev/null | wc -l)
echo "long monkey: ${events:-0} events in ${wall} s over $jobs processes," \
     "$(( ${events:-0} / (wall > 0 ? wall : 1) / jobs )) events/s per process, $found faults found," \
     "$exits other failed exits"
ls "$work"/found-*.cli "$work"/exit-*.err 2>/dev/null
(( found == 0 && exits == 0 ))
