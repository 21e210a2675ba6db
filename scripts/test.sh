#!/usr/bin/env bash
# Sets up, builds and runs every test: ctest under Wine, in the project's own Wine prefix, with one
# wineserver kept alive for the run and a private Xvfb display. Stops all it started on exit.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh"
. "$ROOT/scripts/wine_env.sh"

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${ORVELLE_XVFB_PID:-}" ] && kill "$ORVELLE_XVFB_PID" >/dev/null 2>&1 || true
}
trap cleanup EXIT

ORVELLE_FORCE_XVFB=1 orvelle_start_xvfb
orvelle_prefix_init
wineserver -p   # keep one server alive: each test program then starts in a blink
# Start Wine's own services and the desktop now, with their output away from ctest's pipes
# (they would inherit them and keep ctest waiting for the end of a test's output).
wine cmd /c exit >/dev/null 2>&1 || true
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
