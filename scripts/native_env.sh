# Sourced: configures and builds the native core project (tests/native) into NATIVE_DIR with
# clang when there is one (libFuzzer comes with it), else g++ (no fuzzing then).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

orvelle_native_build() {
  if [ ! -f "$NATIVE_DIR/CMakeCache.txt" ]; then
    local cxx="${CXX:-$(command -v clang++ || command -v g++)}"
    cmake -S "$ROOT/tests/native" -B "$NATIVE_DIR" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
  fi
  # Quiet when it builds; the compiler's words when it does not.
  if ! cmake --build "$NATIVE_DIR" -j"$(nproc)" "$@" >"$NATIVE_DIR/build.log" 2>&1; then
    grep -E 'error|Error' -A3 "$NATIVE_DIR/build.log" | head -n 80
    echo "native build failed: $NATIVE_DIR/build.log" >&2
    return 1
  fi
}
