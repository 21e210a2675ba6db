#!/usr/bin/env bash
# Sets up, builds and runs every test: ctest under Wine, in the project's own Wine prefix, with one
# wineserver kept alive for the run and a private Xvfb display. Stops all it started on exit.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/test_check.sh"   # the companion's platform-free logic, natively with sanitizers
"$ROOT/scripts/build.sh"
. "$ROOT/scripts/wine_env.sh"

orvelle_start_session   # one wineserver for the run: each test program starts in a blink
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
