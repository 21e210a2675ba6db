#!/usr/bin/env bash
# The close box only hides Orvelle: the process keeps running and nothing is stored yet; the icon
# brings the window back, and "Ende" ends the process and takes the icon away.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_orvelle
e2e_wait_shown
e2e_wait_tray_icon

e2e_click_close_box
e2e_wait_hidden
e2e_orvelle_running || e2e_fail "the close box ended the process; it should only hide the window"
if e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Left >/dev/null; then
  e2e_fail "the close box stored the window position, as if the program had ended"
fi

e2e_click_tray_icon
e2e_wait_shown 5

e2e_end_orvelle
e2e_wait_until 5 e2e_tray_icon_absent || e2e_fail "the icon stayed in the notification area after \"Ende\""
e2e_log "ok"
