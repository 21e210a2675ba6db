#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz/ (or the targets named after the seconds, e.g.
# `fuzz.sh 300 visible_text word_diff`) with libFuzzer (plus ASan and UBSan) for the given number
# of seconds each (default 60), starting from its seed corpus in tests/fuzz/corpus/<target>/ and
# the inputs that once broke it in tests/fuzz/regressions/<target>/. New inputs gather in
# build/native/fuzz/<target>/. Stops at the first crash, leak, time-out or broken property and
# prints the path of the input that reproduces it; keep that input as a regression file once
# the fault is mended.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NATIVE_DIR="${NATIVE_DIR:-$ROOT/build/native}"
SECONDS_EACH="${1:-60}"
shift || true
"$ROOT/scripts/setup.sh"
. "$ROOT/scripts/native_env.sh"
orvelle_native_build

targets=()
if (($#)); then
  for name in "$@"; do targets+=("$NATIVE_DIR/${name}_fuzz"); done
else
  for exe in "$NATIVE_DIR"/*_fuzz; do [ -x "$exe" ] && targets+=("$exe"); done
fi
if ((${#targets[@]} == 0)); then
  echo "fuzz: no libFuzzer targets in $NATIVE_DIR (they need clang)" >&2
  exit 1
fi

echo "== fuzzing, ${SECONDS_EACH} s per target =="
for exe in "${targets[@]}"; do
  name="$(basename "$exe" _fuzz)"
  corpus="$NATIVE_DIR/fuzz/$name"
  artifacts="$NATIVE_DIR/fuzz/artifacts/$name"
  log="$NATIVE_DIR/fuzz/$name.log"
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  for dir in "$ROOT/tests/fuzz/corpus/$name" "$ROOT/tests/fuzz/regressions/$name"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  if ! "$exe" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $name FAILED"
    grep -E 'ERROR|property broken|SUMMARY|runtime error' "$log" | head -n 20
    echo "fuzz: reproducer: $(ls -t "$artifacts"/* 2>/dev/null | head -n 1)"
    echo "fuzz: full log: $log"
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  printf '  %-16s %10s runs in %s s, corpus %s inputs\n' "$name" "$runs" "$SECONDS_EACH" "$(ls "$corpus" | wc -l)"
done
