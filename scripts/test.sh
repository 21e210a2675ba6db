#!/usr/bin/env bash
# Sets up, builds and runs every test: the core natively (scripts/test_core.sh), then ctest under
# Wine, in the project's own Wine prefix, with one wineserver kept alive for the run and a private
# Xvfb display. Stops all it started on exit. Arguments go to ctest (e.g. -R core).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
# The core first, natively: its tests, the fuzz seeds and regressions, a few seconds of fuzzing.
"$ROOT/scripts/test_core.sh"
"$ROOT/scripts/build.sh"
. "$ROOT/scripts/wine_env.sh"

orvelle_start_session   # one wineserver for the run: each test program starts in a blink
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
