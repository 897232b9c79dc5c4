#!/usr/bin/env bash
# A sanitizer build's program draws with the software rasteriser on its drawing thread, whatever
# the caller's environment says: the rasteriser's own threads would outlive the frame loop, and
# the leak checker's tracer crashes on them when it stops every thread at exit. The program is
# given with its arguments, chosen to draw at once: game-cli in the hoof close-up, which draws its
# dirt every frame, and the desktop window, which presents every frame. While it plays, the process
# has no rasteriser thread; at its end the leak check runs to completion (no tracer crash, and the
# exit status of SIGTERM).
#
#   sanitizer_rasteriser.sh WORK_DIR PROGRAM [ARGUMENT...]
set -u
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
failed=0
for threads in unset 8; do
    if [[ $threads == unset ]]; then
        env -u LP_NUM_THREADS "$@" >"$work/out" 2>"$work/err" &
    else
        LP_NUM_THREADS=$threads "$@" >"$work/out" 2>"$work/err" &
    fi
    pid=$!
    # Until the scene has drawn for a while (its frames take some seconds in a sanitizer build).
    rasterisers=0
    for ((i = 0; i < 40; ++i)); do
        sleep 0.25
        count=$(cat /proc/$pid/task/*/comm 2>/dev/null | grep -c '^llvmpipe') || true
        (( count > rasterisers )) && rasterisers=$count
    done
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    if (( rasterisers > 0 )); then
        echo "FAIL: LP_NUM_THREADS $threads: $rasterisers rasteriser threads ran"
        failed=1
    elif grep -q 'Tracer caught signal\|LeakSanitizer has encountered a fatal error' "$work/err"; then
        echo "FAIL: LP_NUM_THREADS $threads: the leak check did not finish: $(grep -m1 Tracer "$work/err")"
        failed=1
    elif [[ $status != 143 ]]; then
        echo "FAIL: LP_NUM_THREADS $threads: exit status $status (wanted 143 for SIGTERM): $(tail -3 "$work/err")"
        failed=1
    else
        echo "ok: LP_NUM_THREADS $threads: no rasteriser thread, the leak check ran to its end"
    fi
done
exit $failed
