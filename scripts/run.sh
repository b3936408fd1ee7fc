#!/usr/bin/env bash
# Sets up, builds and starts the game in a window, on the data set we ship.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only the program and its data set: the tests, fuzz targets and benchmarks are the test command's.
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo dedizavozav2
cd "$root/build/gamedata"
exec "$root/build/dedizavozav2" "$@"
