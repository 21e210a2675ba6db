#!/usr/bin/env bash
# Proves that the README's two commands leave each other alone, in the order a new user takes
# them and in the other: run.sh (headless: a private Xvfb and a screenshot) before the tests and
# again after them, and a watch list in run.sh's prefix that the tests must leave as it was.
#   check_commands.sh before   runs run.sh, then notes the prefix's list (stores a sample when
#                              it holds none, on loopback addresses: run.sh starts Orvelle with
#                              its companion, which checks the list)
#   check_commands.sh after    checks that the list is unchanged, runs run.sh again and checks
#                              once more; a sample stored by "before" is taken away again
# scripts/test.sh calls it when CI is set. Needs the build (orvelle.exe) done.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# run.sh's prefix, and no display: run.sh must start its own Xvfb, and nothing of this check may
# land on the display of the tests.
unset DISPLAY
. "$ROOT/scripts/wine_env.sh" run
. "$ROOT/scripts/sample_watch_list.sh"
KEY='HKCU\Software\Tamsel Software\Orvelle'
STATE="$BUILD_DIR/check-commands"

# Lets the session that a registry query started end, so that run.sh starts its own session on
# its own display. A bound: a session that the user keeps open does not end.
wait_for_session_end() { timeout 30 wineserver -w || true; }

# The stored TrackList of run.sh's prefix, or nothing (status 1).
stored_list() {
  local out
  out="$(wine reg query "$KEY" /v TrackList 2>/dev/null | tr -d '\r')" || return 1
  wait_for_session_end
  awk '$1 == "TrackList" && $2 == "REG_SZ" { print $3; found = 1 } END { exit !found }' <<<"$out"
}

list_kept() {
  if [ "$(stored_list || true)" = "$(cat "$STATE/list")" ]; then
    echo "check: the watch list in $WINEPREFIX is as it was before the tests, after $1"
  else
    echo "FAIL check: $1 changed or removed the watch list in $WINEPREFIX" >&2
    return 1
  fi
}

run_headless() {
  local screen="$BUILD_DIR/orvelle-screen.png"
  rm -f "$screen"
  echo "check: bash scripts/run.sh ($1 the tests)"
  bash "$ROOT/scripts/run.sh" || { echo "FAIL check: run.sh failed $1 the tests" >&2; return 1; }
  [ -s "$screen" ] || { echo "FAIL check: run.sh wrote no screenshot $1 the tests" >&2; return 1; }
}

case "${1:-}" in
  before)
    rm -rf "$STATE"
    mkdir -p "$STATE"
    run_headless before
    if ! stored_list >"$STATE/list"; then
      wine reg add "$KEY" /v TrackList /t REG_SZ /d "$(orvelle_loopback_watch_list)" /f >/dev/null 2>&1
      touch "$STATE/sample"
      if ! stored_list >"$STATE/list"; then
        echo "FAIL check: could not store a watch list in $WINEPREFIX" >&2
        exit 1
      fi
    fi
    echo "check: the watch list in $WINEPREFIX ($(wc -c <"$STATE/list") characters) must outlive the tests"
    ;;
  after)
    [ -s "$STATE/list" ] || { echo "FAIL check: \"before\" did not run" >&2; exit 1; }
    status=0
    list_kept "the tests" || status=1
    run_headless after || status=1
    list_kept "run.sh after the tests" || status=1
    if [ -e "$STATE/sample" ]; then
      wine reg delete "$KEY" /v TrackList /f >/dev/null 2>&1 || true
      wait_for_session_end
    fi
    rm -rf "$STATE"
    exit "$status"
    ;;
  *) echo "usage: check_commands.sh before|after" >&2; exit 2 ;;
esac
