#!/usr/bin/env bash
# orvelle-abgleich.exe without arguments: one instance per user stays in the notification area,
# checks what is due at once, and its icon's menu checks now, marks changes as seen, shows the
# report, switches its own Run value (never Orvelle's) and ends it.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server
ADDRESS="http://127.0.0.1:$ABGLEICH_PORT/p"
KEY="$(abgleich_key "$ADDRESS")"
stored() { [ "$(abgleich_state "$ADDRESS" end)" = 1 ]; }
seen_is_fetched() { [ "$(abgleich_text "$ADDRESS" seen)" = "$(abgleich_text "$ADDRESS" fetched)" ]; }
abgleich_page p "<p>im Hintergrund</p>"
abgleich_store_list "$(printf 'Hinten\t%s\t2\t0\t0' "$ADDRESS")"
e2e_wine reg add "$E2E_RUN_KEY" /v Orvelle /d "orvelle-eintrag" /f || e2e_fail "could not prepare Orvelle's Run value"

count() { abgleich_pids | wc -l; }

abgleich_start
e2e_wait_until 20 stored || e2e_fail "the background instance did not check the due page at start"
e2e_wait_tray_icon

# A second start of the same user ends at once.
abgleich_run || e2e_fail "the second instance ended with an error"
[ "$(count)" = 1 ] || e2e_fail "$(count) background instances run"

abgleich_choose "$ABGLEICH_MENU_START_WITH_WINDOWS"
e2e_wait_until 5 e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich >/dev/null || e2e_fail "\"Mit Windows starten\" wrote no Run value"
expected="\"$(winepath -w "$ORVELLE_ABGLEICH_EXE" 2>>"$E2E_LOG")\""
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)" = "$expected" ] ||
  e2e_fail "the Run value is [$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)], expected [$expected]"
abgleich_choose "$ABGLEICH_MENU_START_WITH_WINDOWS"
e2e_wait_until 5 bash -c '! wine reg query "$0" /v Orvelle-Abgleich >/dev/null 2>&1' "$E2E_RUN_KEY" ||
  e2e_fail "\"Mit Windows starten\" a second time left the Run value"
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle)" = "orvelle-eintrag" ] || e2e_fail "Orvelle's own Run value was touched"

abgleich_page p "<p>im Hintergrund geändert</p>"
abgleich_choose "$ABGLEICH_MENU_CHECK_NOW"
e2e_wait_until 15 abgleich_logged_times $'Meldung\tSeite geändert\t„Hinten“' 1 ||
  e2e_fail "\"Jetzt prüfen\" raised no notification for the change: $(cat "$ABGLEICH_LOG")"
seen_is_fetched && e2e_fail "the change counts as seen before anyone saw it"
# Asked for by the user, the check says when it is done.
e2e_wait_until 10 abgleich_logged_times $'Meldung\tPrüfung beendet\t1 Seite geprüft, 1 Änderung' 1 ||
  e2e_fail "\"Jetzt prüfen\" did not say its outcome: $(cat "$ABGLEICH_LOG")"

# With one unseen change the report opens at its entry.
abgleich_choose "$ABGLEICH_MENU_SHOW_REPORT"
e2e_wait_until 10 abgleich_logged_times $'Bericht\t' 1 || e2e_fail "\"Bericht anzeigen\" opened no report"
anchor="$(grep $'^Bericht\t' "$ABGLEICH_LOG" | cut -f3)"
[ "$anchor" = "e-$KEY" ] || e2e_fail "\"Bericht anzeigen\" with one unseen change opened at [$anchor]"

abgleich_choose "$ABGLEICH_MENU_MARK_SEEN"
e2e_wait_until 10 seen_is_fetched ||
  e2e_fail "\"Alle Änderungen als gesehen markieren\" left the change unseen"
e2e_wait_until 10 abgleich_logged_times $'Meldung\tAls gesehen markiert\t1 Änderung als gesehen markiert' 1 ||
  e2e_fail "\"Alle Änderungen als gesehen markieren\" did not say what it did"

abgleich_choose "$ABGLEICH_MENU_SHOW_REPORT"
e2e_wait_until 10 abgleich_logged_times $'Bericht\t' 2 || e2e_fail "\"Bericht anzeigen\" opened no report"
[ "$(tail -n 1 "$ABGLEICH_LOG" | cut -f3)" = "" ] || e2e_fail "with nothing unseen the report opened at an entry"
grep -q '<strong>Hinten</strong>' "$ABGLEICH_DATA/bericht.htm" || e2e_fail "the report lacks the entry"

# "Einstellungen…" opens the settings window in a process of its own; the icon stays meanwhile,
# and a second start (here "/EINSTELLUNGEN": the menu item starts the same) brings the one window
# forward instead of opening another.
settings_windows() { xdotool search --name '^Orvelle-Abgleich – Einstellungen$' 2>/dev/null | wc -l; }
settings_windows_are() { [ "$(settings_windows)" = "$1" ]; }
processes_are() { [ "$(count)" = "$1" ]; }
abgleich_choose "$ABGLEICH_MENU_SETTINGS"
e2e_wait_until 15 settings_windows_are 1 || e2e_fail "\"Einstellungen…\" opened no settings window"
abgleich_run /EINSTELLUNGEN || e2e_fail "a second /EINSTELLUNGEN ended with an error"
settings_windows_are 1 || e2e_fail "a second start left $(settings_windows) settings windows"
e2e_wait_until 10 processes_are 2 || e2e_fail "$(count) processes run beside the settings window"
xdotool windowactivate --sync "$(xdotool search --name '^Orvelle-Abgleich – Einstellungen$' | head -n 1)" >/dev/null 2>&1 || true
xdotool key Escape
e2e_wait_until 10 processes_are 1 || e2e_fail "Escape left the settings window open"

abgleich_choose "$ABGLEICH_MENU_QUIT"
e2e_wait_until 10 abgleich_gone || e2e_fail "\"Beenden\" did not end the program"
e2e_wait_until 5 e2e_tray_icon_absent || e2e_fail "the icon stayed in the notification area"
e2e_log "ok"
