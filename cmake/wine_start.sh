#!/usr/bin/env bash
# ctest's emulator for the Windows test programs: runs one under Wine, as `wine program args`.
# Under load Wine's own start of a program can fail before the program runs: it ends at once
# with an error and has written nothing at all (its loader's messages are off with WINEDEBUG=-all).
# Such a start, and only such a one, is made once more, and said so. A test program always
# writes something (GoogleTest names its tests before it runs one), so a program that ran and
# failed is never started again.
set -uo pipefail
out="$(mktemp)"
err="$(mktemp)"
trap 'cat "$err" >&2; rm -f "$out" "$err"' EXIT

start() {
  : >"$out"
  : >"$err"
  wine "$@" 2>"$err" | tee "$out"
}

start "$@"
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
  echo "wine_start.sh: $1 did not start under Wine (exit code $status, no output): starting it once more" >&2
  [ -s "$err" ] && { echo "--- what Wine said ---" >&2; cat "$err" >&2; }
  start "$@"
  status=$?
fi
exit "$status"
