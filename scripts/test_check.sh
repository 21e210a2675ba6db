#!/usr/bin/env bash
# Builds the companion's platform-free logic (src/check, with src/core), its database (src/store,
# with SQLite) and their tests (tests/check, tests/store) natively for Linux with AddressSanitizer
# and UBSan, and runs them. Quick: no Wine.
# Arguments go to the test program (e.g. --gtest_filter=WordDiff*).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
OUT="$BUILD_DIR/check-native"
GTEST=/usr/src/googletest/googletest
CXX="${CXX:-g++}"
FLAGS=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -Wall -Wextra -Wpedantic -I"$ROOT/src" -I"$ROOT/tests/check" -I"$GTEST/include" -I"$GTEST")
mkdir -p "$OUT"
bash "$ROOT/scripts/fetch_sqlite.sh"
SQLITE_DIR="$ROOT/third_party/sqlite"
# The options of CMakeLists.txt's orvelle_sqlite, read from there so the two never differ.
read -r -a SQLITE_OPTIONS <<<"$(sed -n '/^target_compile_definitions(orvelle_sqlite PUBLIC/,/)/p' "$ROOT/CMakeLists.txt" |
  grep -o 'SQLITE_[A-Z_]*\(=[0-9]*\)\?' | sed 's/^/-D/' | tr '\n' ' ')"
FLAGS+=(-isystem "$SQLITE_DIR" "${SQLITE_OPTIONS[@]}")

# The generated table of named character references must be what its script makes of its source.
python3 "$ROOT/scripts/make_entity_table.py" --check
# So must the table of JIS X 0208 characters.
python3 "$ROOT/scripts/make_jis_table.py" --check

# One object per source, rebuilt when the source or any header it includes changed (-MMD).
objects=()
compile() {
  local source=$1 object="$OUT/$(echo "${1#"$ROOT"/}" | tr '/' '_').o"
  local stale=1
  if [ -f "$object" ] && [ -f "${object%.o}.d" ]; then
    stale=0
    for dependency in $(sed -e 's/\\$//' -e 's/^[^:]*://' "${object%.o}.d"); do
      [ "$dependency" -nt "$object" ] && { stale=1; break; }
    done
  fi
  if [ "$stale" = 1 ]; then "$CXX" "${FLAGS[@]}" -MMD -MF "${object%.o}.d" -c "$source" -o "$object"; fi
  objects+=("$object")
}
for source in "$GTEST"/src/gtest-all.cc "$GTEST"/src/gtest_main.cc "$ROOT"/src/core/*.cpp "$ROOT"/src/check/*.cpp \
              "$ROOT"/src/store/*.cpp "$ROOT"/tests/check/*_test.cpp "$ROOT"/tests/store/*_test.cpp; do
  compile "$source"
done
# SQLite as the companion has it (the same pinned amalgamation and options as in CMakeLists.txt),
# compiled once: without the sanitizers, which would make the tests slow and have nothing of ours
# to find in it.
SQLITE_OBJECT="$OUT/sqlite3.o"
if [ ! -f "$SQLITE_OBJECT" ] || [ "$SQLITE_DIR/sqlite3.c" -nt "$SQLITE_OBJECT" ] ||
   [ "$ROOT/CMakeLists.txt" -nt "$SQLITE_OBJECT" ]; then
  "${CC:-gcc}" -O2 -w "${SQLITE_OPTIONS[@]}" -c "$SQLITE_DIR/sqlite3.c" -o "$SQLITE_OBJECT"
fi
"$CXX" "${FLAGS[@]}" "${objects[@]}" "$SQLITE_OBJECT" -o "$OUT/check_tests" -pthread
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$OUT/check_tests" "$@"
