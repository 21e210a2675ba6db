#!/usr/bin/env bash
# Orvelle and its companion as one product, installed by the setup into a prefix without any
# download tool: Orvelle starts, shows its window and starts the companion; "&Manueller Abgleich"
# has the current entry checked now and its status panel says so; a changed page marks exactly
# its row with picture 1 and is counted in panel 2; the ticked alarm box gives the notification
# icon its alarm form; a double-click opens the page and takes the mark away; a companion that
# ends takes the marks and texts with it, and the button starts it again. Without the companion
# beside orvelle.exe the same prefix shows the written behaviour: the missing-tool message, and a
# button that changes nothing.
E2E_WITH_COMPANION=1
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server

setup="$ORVELLE_DIST_DIR/orvelle-$ORVELLE_VERSION-setup.exe"
[ -f "$setup" ] || e2e_fail "no $setup (the build makes it with makensis)"
UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvelle'
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"

# No download tool anywhere: not on the PATH (e2e_setup put fixture files there), nor in the
# Windows or System folder (where an earlier run may have left some, put back at the end).
WGET_FIXTURES="$WINEPATH"
export WINEPATH=""
hidden_tools="$E2E_TMP/hidden-tools"
mkdir -p "$hidden_tools"
for folder in windows windows/system32 windows/syswow64; do
  for file in wget.exe libeay32.dll ssleay32.dll; do
    path="$WINEPREFIX/drive_c/$folder/$file"
    if [ -e "$path" ]; then
      mkdir -p "$hidden_tools/$folder"
      mv "$path" "$hidden_tools/$folder/$file"
    fi
  done
done
put_tools_back() { (cd "$hidden_tools" && find . -type f | while read -r f; do mv "$f" "$WINEPREFIX/drive_c/$f"; done) || true; }
target="$E2E_TMP/Programme/Orvelle"
remove_installation() {
  abgleich_kill
  e2e_wine reg delete "$UNINSTALL_KEY" /f || true
  e2e_wine reg delete "$E2E_RUN_KEY" /v Orvelle-Abgleich /f || true
}
E2E_CLEANUPS+=(put_tools_back remove_installation)

printf '@"%s" /S /D=%s\r\n' "$(winepath -w "$setup" 2>>"$E2E_LOG")" "$(winepath -w "$target" 2>>"$E2E_LOG")" >"$E2E_TMP/install.bat"
e2e_wine cmd /c "$(winepath -w "$E2E_TMP/install.bat" 2>>"$E2E_LOG")" || true
[ -f "$target/orvelle.exe" ] && [ -f "$target/orvelle-abgleich.exe" ] || e2e_fail "the silent setup did not install both programs"
abgleich_kill  # a companion the setup may have started is started by Orvelle here
ORVELLE_EXE="$target/orvelle.exe"

ALPHA="http://127.0.0.1:$ABGLEICH_PORT/alpha"
BETA="http://127.0.0.1:$ABGLEICH_PORT/beta"
abgleich_page alpha "<p>Alpha bleibt, wie es ist.</p>"
abgleich_page beta "<p>Beta vorher</p>"
abgleich_store_list "$(printf 'Alpha\t%s\t2\t0\t0' "$ALPHA")" "$(printf 'Beta\t%s\t2\t0\t0' "$BETA")"
e2e_record_browser_opens

# The test hook reaches the companion through Orvelle, which starts it.
export ORVELLE_ABGLEICH_LOG="$(winepath -w "$ABGLEICH_LOG" 2>>"$E2E_LOG")"
# Client positions from the window's layout (15 twips a pixel): "&Manueller Abgleich" and
# "&Eintrag löschen" in the settings frame, the alarm box on the options page, the first tab.
MANUAL_CHECK_BUTTON=(402 286)
DELETE_BUTTON=(542 286)
ICON_ALARM_BOX=(34 250)
WATCH_TAB=(30 16)

panel() { e2e_probe status-bar | tr -d '\r' | sed -n "$1p"; }
panel_matches() { panel "$1" | grep -qE "$2"; }
rows() { e2e_probe list-rows | tr -d '\r'; }
row_of() { rows | awk -F'\t' -v name="$1" '$4 == name'; }
images_are() { [ "$(rows | cut -f1,4 | tr '\t\n' ':,')" = "$1" ]; }
click_row() {
  local line
  line="$(row_of "$1")"
  [ -n "$line" ] || e2e_fail "no row $1 in the list: $(rows)"
  e2e_click_at "$(cut -f2 <<<"$line")" "$(cut -f3 <<<"$line")" "${2:-1}"
}
double_click_row() {
  local line
  line="$(row_of "$1")"
  xdotool mousemove "$(cut -f2 <<<"$line")" "$(cut -f3 <<<"$line")" click --repeat 2 --delay 80 1
}
no_dialog() { [ -z "$(e2e_probe dialog | tr -d '\r')" ]; }
companion_running() { [ -n "$(abgleich_pids)" ]; }

# Red pixels (the alarm form's disc) in the notification area's icon, read from the screen.
icon_red_pixels() {
  e2e_find_tray_icon || return 1
  import -window root "$E2E_TMP/screen.png" 2>>"$E2E_LOG" || return 1
  convert "$E2E_TMP/screen.png" -crop "${TRAY_W}x${TRAY_H}+$((TRAY_X - TRAY_W / 2))+$((TRAY_Y - TRAY_H / 2))" +repage txt:- 2>>"$E2E_LOG" |
    awk -F'[(),]' 'NR > 1 && $3 + 0 > 170 && $4 + 0 < 90 && $5 + 0 < 90 { n++ } END { print n + 0 }'
}
icon_in_alarm() { [ "$(icon_red_pixels)" -gt 3 ]; }
icon_plain() { [ "$(icon_red_pixels)" -eq 0 ]; }

# --- Orvelle starts without any download tool, and its companion with it ------------------
e2e_start_orvelle
e2e_wait_shown
no_dialog || e2e_fail "Orvelle asked for the download tool although its companion lies beside it: $(e2e_probe dialog)"
e2e_wait_until 15 companion_running || e2e_fail "Orvelle did not start its companion"
e2e_wait_until 30 panel_matches 1 '^Zuletzt geprüft [0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}: erstmals abgerufen$' ||
  e2e_fail "panel 1 does not show the first check of the current entry: [$(panel 1)]"
images_are "1:Alpha,1:Beta," || e2e_fail "rows marked before any change: $(rows)"
[ -z "$(panel 2)" ] || e2e_fail "panel 2 counts changes before any: [$(panel 2)]"
E2E_TRAY_TIP=""  # from here on Orvelle's own icon
e2e_wait_tray_icon
icon_plain || e2e_fail "the icon shows the alarm form before any change"

# --- a change, checked at once by "&Manueller Abgleich" on its entry ------------------------
abgleich_page beta "<p>Beta nachher ganz anders</p>"
click_row Beta
e2e_click_client "${MANUAL_CHECK_BUTTON[@]}"
e2e_wait_until 15 panel_matches 1 '^Zuletzt geprüft .*: [0-9]+ Zeichen geändert$' ||
  e2e_fail "panel 1 does not show the manual check's change: [$(panel 1)]"
e2e_wait_until 5 images_are "1:Alpha,0:Beta," || e2e_fail "not exactly Beta's row marked with picture 1: $(rows)"
[ "$(panel 2)" = "1 ungesehene Änderung" ] || e2e_fail "panel 2 is [$(panel 2)]"
e2e_wait_until 5 abgleich_logged_times "Meldung" 1 || e2e_fail "the manual check raised no alarm: $(cat "$ABGLEICH_LOG")"
icon_plain || e2e_fail "the icon shows the alarm form although its box is not ticked"
# E2E_SHOT=<png>: the window as it stands now, for the README.
if [ -n "${E2E_SHOT:-}" ]; then
  e2e_window_geometry
  import -window root -crop "${W}x${H}+${X}+${Y}" +repage "$E2E_SHOT" 2>>"$E2E_LOG" || e2e_fail "no screenshot"
fi

# --- the ticked box gives the icon its alarm form while the change is unseen --------------
e2e_click_client "${E2E_OPTIONS_TAB[@]}"
e2e_click_client "${ICON_ALARM_BOX[@]}"
e2e_wait_until 5 eval '[ "$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" IconInAlarm)" = 1 ]' ||
  e2e_fail "the alarm box's state was not stored"
e2e_wait_until 5 icon_in_alarm || e2e_fail "the ticked box did not give the icon its alarm form"
e2e_click_client "${WATCH_TAB[@]}"

# --- a double-click opens the page and takes the mark away --------------------------------
click_row Alpha
e2e_wait_until 5 panel_matches 1 ': erstmals abgerufen$' || e2e_fail "panel 1 did not follow the current entry: [$(panel 1)]"
double_click_row Beta
e2e_wait_until 10 e2e_browser_got "$BETA" || e2e_fail "the double-click opened [$(cat "$E2E_BROWSER_OPENS")]"
e2e_wait_until 2 images_are "1:Alpha,1:Beta," || e2e_fail "the opened entry kept its mark: $(rows)"
[ -z "$(panel 2)" ] || e2e_fail "panel 2 still counts: [$(panel 2)]"
e2e_wait_until 5 icon_plain || e2e_fail "the icon kept its alarm form after the change was seen"
# The companion learnt it too: the seen text is the fetched one.
e2e_wait_until 10 eval '[ "$(abgleich_state "$BETA" change_size)" = 0 ]' || e2e_fail "the companion did not count the change as seen"

# --- the companion ends: no marks, no texts; the button starts it and its check ----------
abgleich_page alpha "<p>Alpha hat sich geändert</p>"
abgleich_kill
e2e_wait_until 5 eval '[ -z "$(panel 1)" ]' || e2e_fail "panel 1 kept its text after the companion ended: [$(panel 1)]"
click_row Alpha
e2e_click_client "${MANUAL_CHECK_BUTTON[@]}"
e2e_wait_until 15 companion_running || e2e_fail "the button did not start the companion"
e2e_wait_until 20 images_are "0:Alpha,1:Beta," || e2e_fail "the restarted companion's check did not mark Alpha: $(rows)"
e2e_wait_until 5 icon_in_alarm || e2e_fail "the stored alarm box did not give the icon its alarm form after the restart"
[ "$(panel 2)" = "1 ungesehene Änderung" ] || e2e_fail "panel 2 is [$(panel 2)]"

# --- Orvelle alone: the written behaviour ----------------------------------------------------
e2e_end_orvelle
companion_running || e2e_fail "\"Ende\" ended the companion too"
abgleich_kill
rm "$target/orvelle-abgleich.exe"
e2e_start_orvelle
e2e_wait_until 15 eval 'e2e_probe dialog | grep -q "Verwendung von Orvelle geladen"' ||
  e2e_fail "Orvelle alone did not ask for the download tool: $(e2e_probe dialog)"
xdotool key Escape
e2e_wait_until 10 e2e_orvelle_gone || e2e_fail "Orvelle alone did not end after the missing-tool message"
export WINEPATH="$WGET_FIXTURES"
e2e_start_orvelle
e2e_wait_shown
images_are "1:Alpha,1:Beta," || e2e_fail "Orvelle alone shows marks: $(rows)"
click_row Alpha
e2e_click_client "${MANUAL_CHECK_BUTTON[@]}"
# "&Eintrag löschen" after it: once its effect shows, the first click has been handled too.
e2e_click_client "${DELETE_BUTTON[@]}"
e2e_wait_until 5 images_are "1:Beta," || e2e_fail "the delete button after the manual check did not act: $(rows)"
! companion_running || e2e_fail "the button of Orvelle alone started a companion"
[ -z "$(panel 1)$(panel 2)" ] || e2e_fail "Orvelle alone shows panel texts: [$(panel 1)] [$(panel 2)]"
e2e_log "ok"
