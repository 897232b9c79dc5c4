#!/usr/bin/env bash
# Installs everything the project needs, builds the release preset with its tests and benchmarks
# (which also generates the asset pack) and runs every test headless; then the same with clang,
# the compiler of the Android toolchain. A compiler warning fails the build here, so that the build
# stays free of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/configure.sh -DGAME_BUILD_TESTS=ON -DGAME_BUILD_BENCH=ON -DGAME_WERROR=ON
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
cmake --preset clang -DGAME_BUILD_TESTS=ON -DGAME_BUILD_BENCH=ON -DGAME_WERROR=ON
cmake --build --preset clang -j "$(nproc)"
ctest --preset clang -j "$(nproc)"
