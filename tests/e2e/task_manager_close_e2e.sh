#!/usr/bin/env bash
# A WM_CLOSE from another program, as the task manager's "End task" and taskkill without /F send
# it, ends Orvelle with its whole shut-down, also while the window is only hidden: the position is
# stored, the icon goes and the process ends. The close box before it only hid the window.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_orvelle
e2e_wait_shown
e2e_wait_tray_icon
e2e_window_geometry
shown_x=$X shown_y=$Y

e2e_click_close_box
e2e_wait_hidden
e2e_orvelle_running || e2e_fail "the close box ended the process; it should only hide the window"

e2e_wine taskkill /IM orvelle.exe || true
e2e_wait_until 10 e2e_orvelle_gone || e2e_fail "taskkill without /F did not end Orvelle"

left="$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Left)" || e2e_fail "no \"_Left\" stored: the shut-down did not run"
top="$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Top)" || e2e_fail "no \"_Top\" stored: the shut-down did not run"
[ "$left" = $((shown_x * 15)) ] || e2e_fail "\"_Left\" is $left, expected $((shown_x * 15)) (window at x $shown_x)"
[ "$top" = $((shown_y * 15)) ] || e2e_fail "\"_Top\" is $top, expected $((shown_y * 15)) (window at y $shown_y)"
e2e_wait_until 5 e2e_tray_icon_absent || e2e_fail "the icon stayed in the notification area"
e2e_log "ok"
