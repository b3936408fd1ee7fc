#!/usr/bin/env bash
# Sets up, builds and runs every test: the test programs, again under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target for a few seconds, then the real program in a real X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh"

echo "== Build and test"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== Build and test with sanitizers"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== Fuzz targets, ten seconds each"
"$root/scripts/fuzz.sh" 10 "$root/build"

echo "== The program in a real X server"
"$root/scripts/smoke_test.sh" "$root/build"
