#!/usr/bin/env bash
# Sets up, builds and runs every test: the core natively (scripts/test_core.sh) and the companion's
# logic natively (scripts/test_check.sh), then ctest under Wine, in the tests' own Wine prefix
# (build/wineprefix-tests; the prefix of run.sh is never touched), with one wineserver kept alive
# for the run and a private Xvfb display. Stops all it started on exit. Arguments go to ctest.
# With CI set, it also proves that the README's two commands leave each other alone, in both
# orders: scripts/check_commands.sh runs run.sh headless before and after the tests and checks
# that a watch list stored in run.sh's prefix outlives the tests.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
# The core first, natively: its tests, the fuzz seeds and regressions, a few seconds of fuzzing.
"$ROOT/scripts/test_core.sh"
"$ROOT/scripts/test_check.sh"   # the companion's platform-free logic, natively with sanitizers
"$ROOT/scripts/build.sh"
if [ -n "${CI:-}" ]; then "$ROOT/scripts/check_commands.sh" before; fi
. "$ROOT/scripts/wine_env.sh" tests

orvelle_start_session   # one wineserver for the run: each test program starts in a blink
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure --timeout 300 "$@") || status=$?
if [ -n "${CI:-}" ]; then "$ROOT/scripts/check_commands.sh" after || status=1; fi
exit "$status"
