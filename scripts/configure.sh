#!/usr/bin/env bash
# Configures the release preset into build/ (Ninja, like every preset). A build folder left by
# another generator is cleared of its cache first, since CMake cannot switch generators in place.
#
#   scripts/configure.sh [CMAKE OPTIONS...]   e.g. -DGAME_BUILD_TESTS=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -f build/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt; then
  echo "configure: build/ was configured with another generator; reconfiguring it for Ninja" >&2
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
cmake --preset release "$@"
