#!/usr/bin/env bash
# Configures and builds orvelle.exe, the tests and the benchmarks into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# One build at a time in a build folder: run.sh and test.sh started together wait for each other
# instead of writing the same files.
mkdir -p "$BUILD_DIR"
exec 9>"$BUILD_DIR/.build.lock"
flock 9
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# ORVELLE_BUILD_TARGET limits the build to one target (a folder's tests, say).
if [ -n "${ORVELLE_BUILD_TARGET:-}" ]; then set -- --target "$ORVELLE_BUILD_TARGET" "$@"; fi
cmake --build "$BUILD_DIR" -j"$(nproc)" "$@"
