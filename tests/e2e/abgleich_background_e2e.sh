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

# The menu's items, as offsets from its top edge in pixels (Wine's menus at 96 dpi: 17 pixels
# an item, 9 a separator).
MENU_CHECK_NOW=12
MENU_SHOW_REPORT=29
MENU_MARK_SEEN=46
MENU_START_WITH_WINDOWS=72
MENU_QUIT=98

menu_window() { xdotool search --onlyvisible --class 'orvelle-abgleich' 2>/dev/null | head -n 1; }
menu_open() { [ -n "$(menu_window)" ]; }
menu_closed() { [ -z "$(menu_window)" ]; }
choose() {
  local window left top
  e2e_click_tray_icon 3
  e2e_wait_until 5 menu_open || e2e_fail "no menu on a right click on the icon"
  window="$(menu_window)"
  read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
  e2e_click_at $((left + 40)) $((top + $1))
  e2e_wait_until 5 menu_closed || e2e_fail "the menu stayed open"
}
count() { abgleich_pids | wc -l; }

abgleich_start
e2e_wait_until 20 stored || e2e_fail "the background instance did not check the due page at start"
e2e_wait_tray_icon

# A second start of the same user ends at once.
abgleich_run || e2e_fail "the second instance ended with an error"
[ "$(count)" = 1 ] || e2e_fail "$(count) background instances run"

choose "$MENU_START_WITH_WINDOWS"
e2e_wait_until 5 e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich >/dev/null || e2e_fail "\"Mit Windows starten\" wrote no Run value"
expected="\"$(winepath -w "$ORVELLE_ABGLEICH_EXE" 2>>"$E2E_LOG")\""
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)" = "$expected" ] ||
  e2e_fail "the Run value is [$(e2e_reg_value "$E2E_RUN_KEY" Orvelle-Abgleich)], expected [$expected]"
choose "$MENU_START_WITH_WINDOWS"
e2e_wait_until 5 bash -c '! wine reg query "$0" /v Orvelle-Abgleich >/dev/null 2>&1' "$E2E_RUN_KEY" ||
  e2e_fail "\"Mit Windows starten\" a second time left the Run value"
[ "$(e2e_reg_value "$E2E_RUN_KEY" Orvelle)" = "orvelle-eintrag" ] || e2e_fail "Orvelle's own Run value was touched"

abgleich_page p "<p>im Hintergrund geändert</p>"
choose "$MENU_CHECK_NOW"
e2e_wait_until 15 abgleich_logged_times $'Meldung\tSeite geändert\t„Hinten“' 1 ||
  e2e_fail "\"Jetzt prüfen\" raised no notification for the change: $(cat "$ABGLEICH_LOG")"
seen_is_fetched && e2e_fail "the change counts as seen before anyone saw it"

# With one unseen change the report opens at its entry.
choose "$MENU_SHOW_REPORT"
e2e_wait_until 10 abgleich_logged_times $'Bericht\t' 1 || e2e_fail "\"Bericht anzeigen\" opened no report"
anchor="$(grep $'^Bericht\t' "$ABGLEICH_LOG" | cut -f3)"
[ "$anchor" = "e-$KEY" ] || e2e_fail "\"Bericht anzeigen\" with one unseen change opened at [$anchor]"

choose "$MENU_MARK_SEEN"
e2e_wait_until 10 seen_is_fetched ||
  e2e_fail "\"Alle Änderungen als gesehen markieren\" left the change unseen"

choose "$MENU_SHOW_REPORT"
e2e_wait_until 10 abgleich_logged_times $'Bericht\t' 2 || e2e_fail "\"Bericht anzeigen\" opened no report"
[ "$(tail -n 1 "$ABGLEICH_LOG" | cut -f3)" = "" ] || e2e_fail "with nothing unseen the report opened at an entry"
grep -q '<strong>Hinten</strong>' "$ABGLEICH_DATA/bericht.htm" || e2e_fail "the report lacks the entry"

choose "$MENU_QUIT"
e2e_wait_until 10 abgleich_gone || e2e_fail "\"Beenden\" did not end the program"
e2e_wait_until 5 e2e_tray_icon_absent || e2e_fail "the icon stayed in the notification area"
e2e_log "ok"
