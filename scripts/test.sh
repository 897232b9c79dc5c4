#!/usr/bin/env bash
# Installs everything the project needs, then runs the test steps named, in order (default: all
# of them). A compiler warning fails the build in every step, so that the build stays free of them.
#
#   gcc    the release preset (build/): builds everything with gcc, which also generates the
#          asset pack, builds the page (scripts/web.sh --build-only) and runs every test headless,
#          the page's in Chromium
#   clang  the same with clang, the compiler of the Android toolchain (build-clang/), but for
#          the browser tests
#
#   scripts/test.sh              every step: the whole tree is built twice
#   scripts/test.sh gcc          one step
#   GAME_JOBS=4 scripts/test.sh  parallel build and test jobs (default: the machine's cores)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${GAME_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: GAME_JOBS wants a positive number of jobs, got '$jobs'" >&2
  exit 2
fi
all_steps=(gcc clang)
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=("${all_steps[@]}")
for step in "${steps[@]}"; do
  if ! [[ " ${all_steps[*]} " == *" $step "* ]]; then
    echo "test.sh: unknown step '$step' (steps: ${all_steps[*]})" >&2
    exit 2
  fi
done

options=(-DGAME_BUILD_TESTS=ON -DGAME_BUILD_BENCH=ON -DGAME_WERROR=ON)
step_gcc() {
  scripts/configure.sh "${options[@]}"
  cmake --build --preset release -j "$jobs"
  # The page the browser tests (label browser) open: the WebAssembly build in build-web/site.
  scripts/web.sh --build-only
  ctest --preset release -j "$jobs"
}
step_clang() {
  cmake --preset clang "${options[@]}"
  cmake --build --preset clang -j "$jobs"
  # The browser tests played the page in the gcc step already.
  ctest --preset clang -j "$jobs" -LE browser
}

scripts/install-deps.sh
for step in "${steps[@]}"; do
  echo "test.sh: step $step" >&2
  "step_$step"
done
