#!/usr/bin/env python3
"""Launch against minimal peers, as whole processes run in turn (game, peer, game, peer, ...).

    launch_bench.py window BUILD_DIR [--runs N]     (needs a display: xvfb-run -a ...)
        game-desktop --frames 1 against minimal_window: the time from starting the process to
        its first frame shown (the first SDL_GL_SwapWindow, reported by first_frame_probe) and
        to the process's end.
    launch_bench.py headless BUILD_DIR [--runs N]
        game-cli running one frame against minimal_headless: the whole process.

Prints each figure's median over the runs and the median of the pair-by-pair ratios, for the
wall time and for the CPU time the process used (user and system, all its threads). With several
--game options, every game is timed in the same rounds (game 1, game 2, ..., peer), so that an
older build and a newer one are compared under the same load.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command, env, probe):
    """Milliseconds to the first frame (None without the probe), to the process's end, and of CPU."""
    env = dict(env)
    read_end = write_end = None
    if probe:
        read_end, write_end = os.pipe()
        env["LD_PRELOAD"] = probe
        env["FIRST_FRAME_FD"] = str(write_end)
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               pass_fds=(write_end,) if probe else ())
    if probe:
        os.close(write_end)
    _, status, usage = os.wait4(process.pid, 0)
    end = time.monotonic_ns()
    process.returncode = os.waitstatus_to_exitcode(status)
    first = None
    if probe:
        with os.fdopen(read_end) as pipe:
            line = pipe.read().strip()
        first = (int(line) - start) / 1e6 if line else None
    if process.returncode != 0:
        sys.exit(f"launch_bench: {command[0]} exited with {process.returncode}")
    return first, (end - start) / 1e6, (usage.ru_utime + usage.ru_stime) * 1e3


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["window", "headless"])
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--game", action="append", default=[],
                        help="a build of the game's program to time (an older one, say); may be given "
                             "more than once; the default is the build's own")
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    scratch = tempfile.mkdtemp(prefix="launch-bench-")
    env = dict(os.environ, GAME_LOG_QUIET="1", SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=scratch)
    if args.mode == "window":
        if not env.get("DISPLAY"):
            sys.exit("launch_bench: window mode needs a display (run it under xvfb-run -a)")
        probe = os.path.join(build, "bench/launch/libfirst_frame_probe.so")
        game = [os.path.join(build, "hosts/desktop/game-desktop"), "--size", "1024x768", "--frames", "1",
                "--assets", os.path.join(build, "assets")]
        peer = [os.path.join(build, "bench/launch/minimal_window")]
    else:
        probe = None
        env.update(SDL_VIDEODRIVER="dummy", EGL_PLATFORM="surfaceless")
        game = [os.path.join(build, "hosts/cli/game-cli"), "--writable", scratch, "-e", "wait 0.0167"]
        peer = [os.path.join(build, "bench/launch/minimal_headless")]

    games = [[os.path.abspath(path)] + game[1:] for path in args.game] or [game]
    runners = games + [peer]
    for command in runners:
        run_once(command, env, probe)  # warm-up: the files in the page cache
    figures = [{"first": [], "whole": [], "cpu": []} for _ in runners]
    for _ in range(args.runs):
        for command, figure in zip(runners, figures):
            first, whole, cpu = run_once(command, env, probe)
            figure["first"].append(first)
            figure["whole"].append(whole)
            figure["cpu"].append(cpu)

    def report(name, game_ms, peer_ms):
        ratios = [g / p for g, p in zip(game_ms, peer_ms)]
        print(f"{name:>5}: game {statistics.median(game_ms):7.1f} ms, peer {statistics.median(peer_ms):7.1f} ms, "
              f"ratio {statistics.median(ratios):.2f} (median of {len(ratios)} pairs)")

    peer_figures = figures[-1]
    for command, figure in zip(games, figures):
        print(f"launch {args.mode}: {command[0]} against {os.path.basename(peer[0])}")
        kinds = (["first"] if probe else []) + ["whole", "cpu"]
        for kind in kinds:
            report(kind, figure[kind], peer_figures[kind])


if __name__ == "__main__":
    main()
