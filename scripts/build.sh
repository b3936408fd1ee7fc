#!/usr/bin/env bash
# Configures and builds the game, its data set and its tests into a build folder.
#   scripts/build.sh [build-folder] [extra cmake arguments...] [targets...]
# Arguments that start with "-" go to cmake; the others name what to build (everything when none is named).
# Where ccache is installed it keeps the compiled objects for the next build (of any checkout).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake_args=()
targets=()
for arg in "$@"; do
  if [[ $arg == -* ]]; then cmake_args+=("$arg"); else targets+=("$arg"); fi
done
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  # The test programs' precompiled headers: ccache may reuse objects compiled with them.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" "${cmake_args[@]}" >/dev/null
ninja -C "$build" "${targets[@]}"
