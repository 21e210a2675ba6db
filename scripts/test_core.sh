#!/usr/bin/env bash
# The platform-free core natively, in seconds and without Wine: builds src/core with its tests,
# fuzz targets and speed benchmark into build/native/ (clang, else g++), runs the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, replays every seed and every input that once
# broke a fuzz target, then fuzzes each target briefly: ORVELLE_FUZZ_SECONDS each (default 4;
# 0 skips the fuzzing). Arguments go to the test program (e.g. --gtest_filter=WatchList*).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NATIVE_DIR="${NATIVE_DIR:-$ROOT/build/native}"
"$ROOT/scripts/setup.sh"
. "$ROOT/scripts/native_env.sh"
orvelle_native_build

echo "== core tests (native, ASan + UBSan) =="
"$NATIVE_DIR/core_tests" --gtest_brief=1 "$@"

echo "== fuzz seeds and regressions replayed =="
for exe in "$NATIVE_DIR"/*_fuzz_replay; do
  name="$(basename "$exe" _fuzz_replay)"
  inputs=()
  for dir in "$ROOT/tests/fuzz/corpus/$name" "$ROOT/tests/fuzz/regressions/$name"; do
    [ -d "$dir" ] && inputs+=("$dir")
  done
  log="$NATIVE_DIR/replay-$name.log"
  if ! "$exe" "${inputs[@]}" >"$log" 2>&1; then
    echo "replay: $name FAILED on $(grep '^replaying ' "$log" | tail -n 1 | cut -d' ' -f2-)"
    tail -n 40 "$log"
    exit 1
  fi
  printf '  %-16s %s\n' "$name" "$(tail -n 1 "$log")"
done

if [ "${ORVELLE_FUZZ_SECONDS:-4}" != 0 ]; then
  "$ROOT/scripts/fuzz.sh" "${ORVELLE_FUZZ_SECONDS:-4}"
fi
