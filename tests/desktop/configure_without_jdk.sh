#!/usr/bin/env bash
# Configuring without a JDK (the JDK's packages hidden from CMake) says so in one line and leaves
# out the JNI parts and their tests, while the game, both hosts and every other test stay in the
# build.
#
#   configure_without_jdk.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

env -u JAVA_HOME cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=ON \
  -DGAME_BUILD_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure failed without a JDK"; }
told=$(grep -c "No JDK found" "$work/configure.log" || true)
[ "$told" -eq 1 ] || fail "the missing JDK was told $told times"
grep -q "CMake Warning\|CMake Error" "$work/configure.log" && { cat "$work/configure.log" >&2; fail "configure warned"; }

ninja -C "$work/build" -t targets all >"$work/targets"
for target in game-desktop game-cli desktop_tests engine_platform_tests; do
  grep -q "^$target: " "$work/targets" || fail "the build without a JDK lacks $target"
done
for target in game_jni game_jni_tests engine_platform_jni_tests device_pack_reader_tests; do
  if grep -q "^$target: " "$work/targets"; then fail "the build without a JDK has $target"; fi
done
if grep -q "jni_support\.cpp" "$work/targets"; then fail "the engine's JNI support is still compiled"; fi
(cd "$work/build" && ctest -N -L jni) | grep -q "Total Tests: 0" || fail "jni tests are still registered"
(cd "$work/build" && ctest -N -L desktop) | grep -q "Total Tests: [1-9]" || fail "the desktop tests are gone"
echo "configure without a JDK: ok"
