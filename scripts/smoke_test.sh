#!/usr/bin/env bash
# Starts the real program in a real X server (Xvfb) on a fresh user folder, checks its first-run
# files, then asks the window to close and checks that the program ends cleanly.
#   scripts/smoke_test.sh [build-folder] [options of smoke_test.py: an installed game's launcher and folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
exec /usr/bin/python3 "$root/scripts/smoke_test.py" "$build" "$@"
