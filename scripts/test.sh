#!/usr/bin/env bash
# Installs what is missing, builds the release preset (which also generates the asset pack) and
# runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release -G Ninja
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
