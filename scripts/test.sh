#!/usr/bin/env bash
# Sets up, builds the game and runs every test: the test programs under AddressSanitizer and
# UndefinedBehaviorSanitizer, the levels' curve, each fuzz target for a few seconds, then the real program in
# a real X server, from the build folder and as installed from its Debian package.
# A failing step is named at the end, with where its logs and screenshots are kept.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

step=""
started=$SECONDS
trap 'status=$?; if ((status)); then echo; echo "FAILED step: ${step:-set-up} (exit $status), after $((SECONDS - started)) s"; fi' EXIT
begin() {
  step=$1
  echo "== $step ($((SECONDS - started)) s)"
}

begin "Set up"
"$root/scripts/setup.sh"

begin "Build the game"
# The program the player runs, with its data set and benchmarks; its tests are built once, below.
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BUILD_TESTS=OFF

begin "Build the tests with sanitizers"
# One clang build under AddressSanitizer and UndefinedBehaviorSanitizer for the test programs: checked code
# (assertions on) at -O1, as the sanitizers are meant to be used, with line tables for their reports (the
# test bodies themselves at -O0: tests/CMakeLists.txt). The fuzz targets are built apart (below), as their
# coverage instrumentation in every library would make the tests about a quarter slower.
clang_cxx=$(command -v clang++-14 || command -v clang++)
clang_c=$(command -v clang-14 || command -v clang)
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER="$clang_c" \
  -DCMAKE_CXX_COMPILER="$clang_cxx" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" -DGAME_SANITIZE=ON -DGAME_BUILD_BENCHMARKS=OFF

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
begin "Test with sanitizers (logs in build-asan/Testing/Temporary/)"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

begin "The levels' curve: paced time and decisions rising per area"
# From the table the paced tests printed in the run above (ctest keeps every test's output there).
python3 "$root/scripts/check_curve.py" --table "$root/build-asan/Testing/Temporary/LastTest.log"

begin "The whole game played through in the optimised build"
# The one test program that plays the campaign from the first start to the credits, built beside the game
# (the other test programs run under the sanitizers above).
cmake -S "$root" -B "$root/build" -DGAME_BUILD_TESTS=ON >/dev/null
ninja -C "$root/build" test_game
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$root/build/tests/test_game"

begin "Fuzz targets, built apart, ten seconds each, none below its coverage floor (findings in build-fuzz/findings/)"
"$root/scripts/fuzz.sh" 10 "$root/build"

begin "The program in a real X server (screenshots and log in build/smoke/)"
"$root/scripts/smoke_test.sh" "$root/build"

begin "The Debian package, installed and started from another folder (build/package/, build/install-check/)"
# Made from the optimised game built in the first step.
"$root/scripts/install_check.sh" "$root/build"

step=""
echo "== All steps passed in $((SECONDS - started)) s"
