#!/usr/bin/env bash
# Sets up, builds and runs every test: the test programs, again under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target for a few seconds, then the real program in a real X server.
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

begin "Build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

begin "Test (logs in build/Testing/Temporary/)"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

begin "The levels' curve: paced time and decisions rising per area"
python3 "$root/scripts/check_curve.py" "$root/build"

begin "Build with sanitizers"
# Checked code (assertions on) at -O1, as the sanitizers are meant to be used: several times faster to run
# than -O0, with line tables for their reports.
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" -DGAME_SANITIZE=ON -DGAME_BUILD_BENCHMARKS=OFF

begin "Test with sanitizers (logs in build-asan/Testing/Temporary/)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

begin "Fuzz targets, ten seconds each (findings in build-fuzz/findings/)"
"$root/scripts/fuzz.sh" 10 "$root/build"

begin "The program in a real X server (screenshots and log in build/smoke/)"
"$root/scripts/smoke_test.sh" "$root/build"

step=""
echo "== All steps passed in $((SECONDS - started)) s"
