#!/usr/bin/env bash
# Sets up, builds (Release) and runs the benchmarks under Wine, in the tests' Wine prefix,
# with one wineserver kept alive and a private Xvfb display; prints their figures. Stops all it
# started on exit. Arguments go to the start-up bench, e.g. `scripts/bench.sh --runs 20`.
# Benchmarks print figures; they are not tests, and a figure over its target does not fail.
# ORVELLE_BENCH_CPUS=0 runs the whole session on CPU 0 (taskset): on a virtual machine whose CPUs
# sleep when idle, each of Wine's many cross-process round trips otherwise waits for a CPU to wake,
# and start-up figures swing three- to fourfold with the machine's load.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"

# The core's scrambler natively first: seconds, and no Wine in the figures.
NATIVE_DIR="${NATIVE_DIR:-$ROOT/build/native}"
. "$ROOT/scripts/native_env.sh"
orvelle_native_build --target scrambler_speed
echo "== scrambler_speed (native) =="
"$NATIVE_DIR/scrambler_speed"
echo

# Only what the benches need: orvelle.exe, the companion and its list writer, every *_bench and
# the programs they start.
targets=(orvelle orvelle-abgleich scrambled_value_writer)
for source in "$ROOT"/tests/bench/*_bench.cpp "$ROOT"/tests/bench/programs/*.cpp; do
  if [ -e "$source" ]; then targets+=("$(basename "$source" .cpp)"); fi
done
"$ROOT/scripts/build.sh" --target "${targets[@]}"
. "$ROOT/scripts/wine_env.sh" tests

# One server for the whole run: its start-up is not part of any figure. The desktop comes with
# the first window, the start-up bench's warm-up run, so it lands in no measured start either.
if [ -n "${ORVELLE_BENCH_CPUS:-}" ]; then taskset -pc "$ORVELLE_BENCH_CPUS" $$ >/dev/null; fi
orvelle_start_session

echo "Benchmarks of $(git -C "$ROOT" describe --always --dirty 2>/dev/null || echo "this tree"),"\
     "$(nproc --all) cores${ORVELLE_BENCH_CPUS:+ (run on CPU $ORVELLE_BENCH_CPUS)}, load average $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
run_bench() {
  local exe="$1"; shift
  echo
  echo "== $(basename "$exe" .exe) =="
  # Console output of a Windows program ends its lines with CR LF.
  wine "$exe" "$@" | tr -d '\r' || { local rc=$?; echo "$(basename "$exe" .exe) failed (exit $rc)"; status=1; }
}
# The start-up bench measures a copy of orvelle.exe alone: beside its companion, Orvelle starts
# it, and the companion, which outlives the bench, would hold the bench's output open.
run_bench "$BUILD_DIR/tests/startup_bench.exe" "$@" "$(winepath -w "$(orvelle_alone_exe)")" \
  "$(winepath -w "$BUILD_DIR/tests/bare_window.exe")" "$(winepath -w "$BUILD_DIR/tests/bare_window_controls.exe")"
for exe in "$BUILD_DIR"/tests/*_bench.exe; do
  [ "$(basename "$exe")" = startup_bench.exe ] || run_bench "$exe"
done
for script in "$ROOT"/tests/bench/*_bench.sh; do
  echo
  echo "== $(basename "$script" .sh) =="
  bash "$script" || { echo "$(basename "$script" .sh) failed (exit $?)"; status=1; }
done
exit "$status"
