#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for a bounded time on a seed corpus cut from the built data set. Fails on any finding; the input
# that found it is left in the fuzz build folder (crash-*, leak-*, timeout-*, oom-*). At the end each
# target's coverage (libFuzzer's "cov": the code edges its inputs reached, at the start once the seeds and
# the corpus kept from earlier runs were read, and at the end) and corpus size are printed, and the run fails when a target ends below its floor in
# tests/fuzz/coverage_floors.txt: a target that no longer reaches the code it tests finds nothing.
#   scripts/fuzz.sh [seconds-per-target] [data-build-folder]
# FUZZ_TARGETS="fuzz_a fuzz_b" runs only those targets; FUZZ_JOBS=N runs N at a time (at most 6 by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
data_build=${2:-$root/build}
# FUZZ_BUILD names a clang build with sanitizers and fuzz targets that is set up already (the tests' own,
# say): its targets are brought up to date there.
fuzz_build=${FUZZ_BUILD:-$root/build-fuzz}
clang_cxx=$(command -v clang++-14 || command -v clang++ || true)
clang_c=$(command -v clang-14 || command -v clang || true)
if [ -z "$clang_cxx" ] || [ -z "$clang_c" ]; then
  echo "no clang: the fuzz targets are skipped"
  exit 0
fi
jobs=$(nproc)
((jobs > 6)) && jobs=6
jobs=${FUZZ_JOBS:-$jobs}
build_type_flags=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS=-O1 -gline-tables-only")

if [ -n "${FUZZ_BUILD:-}" ]; then
  ninja -C "$fuzz_build" -j "$jobs" fuzzers
else
  # A build of its own, without the test programs: every library here carries the fuzzer's coverage
  # instrumentation, which makes the code it drives about a quarter slower.
  "$root/scripts/build.sh" "$fuzz_build" "${build_type_flags[@]}" -DCMAKE_C_COMPILER="$clang_c" \
    -DCMAKE_CXX_COMPILER="$clang_cxx" -DGAME_SANITIZE=ON -DGAME_BUILD_FUZZERS=ON -DGAME_BUILD_TESTS=OFF \
    -DGAME_BUILD_BENCHMARKS=OFF fuzzers
fi

python3 "$root/tests/fuzz/make_seeds.py" "$data_build/gamedata" "$fuzz_build/seeds"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
floors=$root/tests/fuzz/coverage_floors.txt
# "cov: N" of libFuzzer's line that starts with the given event (INITED: the seeds read; DONE: the end).
coverage_at() {
  grep -E "^#[0-9]+[[:space:]]+$1 " "$2" | tail -1 | sed -E 's/.* cov: ([0-9]+) .*/\1/'
}
run_one() {
  local target=$1 name
  name=$(basename "$target")
  mkdir -p "$fuzz_build/corpus/$name"
  local log=$fuzz_build/findings/$name.log
  # New inputs go to corpus/ (kept between runs), the seeds stay as they are. No input may take more
  # than 5 seconds or allocate more than 256 MB at once.
  if (cd "$fuzz_build/findings" && "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
      -malloc_limit_mb=256 -print_final_stats=1 "$fuzz_build/corpus/$name" "$fuzz_build/seeds/$name" \
      >"$log" 2>&1); then
    local runs seeded ended corpus floor
    runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    seeded=$(coverage_at INITED "$log")
    ended=$(coverage_at DONE "$log")
    corpus=$(grep -E '^#[0-9]+[[:space:]]+DONE ' "$log" | tail -1 | sed -E 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/')
    floor=$(awk -v t="$name" '$1 == t {print $2}' "$floors")
    printf '%-20s %9s %9s %7s %12s %10s\n' "$name" "${seeded:-?}" "${ended:-?}" "${floor:-none}" "${corpus:-?}" \
      "${runs:-?}" >"$fuzz_build/findings/$name.coverage"
    echo "$name: ${runs:-?} runs, nothing found"
    if [ -z "$floor" ]; then
      echo "$name: NO COVERAGE FLOOR in $floors"
      return 1
    fi
    if [ -z "$ended" ] || ((ended < floor)); then
      echo "$name: COVERAGE ${ended:-unknown} IS BELOW ITS FLOOR $floor (log in $log)"
      return 1
    fi
  else
    tail -40 "$log"
    echo "$name: FOUND A FAULT (log and input in $fuzz_build/findings)"
    return 1
  fi
}

mkdir -p "$fuzz_build/findings"
rm -f "$fuzz_build"/findings/*.coverage
echo "== Fuzzing each target for ${seconds}s, $jobs at a time"
status=0
for target in "$fuzz_build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  [ -z "${FUZZ_TARGETS:-}" ] || [[ " $FUZZ_TARGETS " == *" $(basename "$target") "* ]] || continue
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || status=1; done
  run_one "$target" &
done
while (($(jobs -rp | wc -l) > 0)); do wait -n || status=1; done
wait || status=1
echo "== Coverage per target (edges reached)"
printf '%-20s %9s %9s %7s %12s %10s\n' target "start" "end" "floor" "corpus" "runs"
cat "$fuzz_build"/findings/*.coverage 2>/dev/null || true
if ((status)); then
  echo "fuzzing failed: a fault found, or a target below its coverage floor"
  exit 1
fi
echo "fuzzing found nothing"
