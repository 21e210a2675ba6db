#!/usr/bin/env bash
# The autostart box writes the Run entry, and the entry starts Orvelle hidden at the next log-on.
#
# Wine 8 starts every new session (the first program after the wineserver ended) with
# "wineboot --init", which skips the Run keys; a plain "wineboot" runs them, as Windows does at
# log-on. So the log-on here is: end the wineserver, start a new session, and run wineboot if the
# session start did not already run the entry.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

# The test run keeps one persistent wineserver; this test ends it, so it leaves a new one behind,
# on every way out.
restore_server() { wineserver -p >>"$E2E_LOG" 2>&1 || true; }
E2E_CLEANUPS+=(restore_server)

e2e_start_orvelle
e2e_wait_shown
e2e_click_client "${E2E_OPTIONS_TAB[@]}"
e2e_click_client "${E2E_AUTOSTART_BOX[@]}"
e2e_wait_until 5 e2e_reg_value "$E2E_RUN_KEY" Orvelle >/dev/null ||
  e2e_fail "ticking \"&Autostart: Tool gleich beim Windows-Start aufrufen\" wrote no Run value \"Orvelle\""
expected="\"$(winepath -w "$ORVELLE_EXE" 2>>"$E2E_LOG")\" /AUTOSTART"
entry="$(e2e_reg_value "$E2E_RUN_KEY" Orvelle)"
[ "$entry" = "$expected" ] || e2e_fail "the Run value \"Orvelle\" is [$entry], expected [$expected]"
e2e_end_orvelle

# Log off: end the session with every program of it.
wineserver -k >>"$E2E_LOG" 2>&1 || true
wineserver -w >>"$E2E_LOG" 2>&1 || true
restore_server

# Log on: a new session, then the log-on's wineboot unless the session start ran the entry. The
# window is watched from before the log-on until the click on the icon: it never shows.
e2e_watch_hidden
e2e_wine cmd /c exit || true
if e2e_orvelle_running; then
  e2e_log "the start of the Wine session ran the Run entry"
else
  e2e_log "the start of the Wine session did not run the Run entry; running wineboot as the log-on"
  e2e_wine wineboot || e2e_fail "wineboot failed"
fi

e2e_wait_until 15 e2e_orvelle_running || e2e_fail "the Run entry did not start Orvelle at log-on"
e2e_wait_tray_icon
for pid in $(e2e_orvelle_pids); do
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '/AUTOSTART' ||
    e2e_fail "Orvelle runs without /AUTOSTART: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
done
e2e_end_hidden_watch_by_showing "Orvelle started from the Run entry showed its window" e2e_click_tray_icon
e2e_log "ok"
