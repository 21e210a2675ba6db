#!/usr/bin/env bash
# Addresses of 1,000, 2,083 (the longest a Windows URL was allowed to be) and 10,000 characters
# open in the browser with a double-click on the list, whole, and Orvelle runs on: the real shell
# open under Wine, whose browser is a script here that notes what it is given.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup
[ -n "${ORVELLE_SCRAMBLED_VALUE_WRITER:-}" ] || e2e_fail "ORVELLE_SCRAMBLED_VALUE_WRITER is not set (run through scripts/test.sh)"
e2e_record_browser_opens

for length in 1000 2083 10000; do
  address="$(e2e_long_address "$length")"
  printf 'lang\t%s\t1\t0\t1\n' "$address" >"$E2E_TMP/list.txt"
  e2e_wine "$ORVELLE_SCRAMBLED_VALUE_WRITER" TrackList "$(winepath -w "$E2E_TMP/list.txt")" ||
    e2e_fail "could not store the watch list"
  : >"$E2E_BROWSER_OPENS"
  e2e_start_orvelle
  e2e_wait_shown
  e2e_window_geometry
  xdotool mousemove $((CLIENT_X + E2E_WATCH_LIST[0])) $((CLIENT_Y + E2E_WATCH_LIST[1])) click --repeat 2 --delay 80 1
  e2e_wait_until 20 test -s "$E2E_BROWSER_OPENS" ||
    e2e_fail "$length characters: the browser was given nothing"
  e2e_wait_until 5 e2e_browser_got "$address" ||
    e2e_fail "$length characters: the browser was given $(wc -c <"$E2E_BROWSER_OPENS") bytes: $(head -c 200 "$E2E_BROWSER_OPENS")..."
  e2e_orvelle_running || e2e_fail "$length characters: Orvelle ended on the open"
  e2e_end_orvelle
  e2e_log "$length characters: opened whole"
done
e2e_log "ok"
