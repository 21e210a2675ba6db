#!/usr/bin/env bash
# A press on Orvelle's icon in the notification area hides the shown window and shows the hidden
# one, with the left and with the right mouse button alike; a double-click toggles only once.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_orvelle
e2e_wait_shown
e2e_wait_tray_icon

for button in 1 3; do
  name=$([ "$button" = 1 ] && echo left || echo right)
  e2e_click_tray_icon "$button"
  e2e_wait_until 5 e2e_window_hidden || e2e_fail "a $name click on the icon did not hide the window"
  e2e_orvelle_running || e2e_fail "the process ended on a $name click on the icon"
  e2e_click_tray_icon "$button"
  e2e_wait_until 5 e2e_window_shown || e2e_fail "a second $name click on the icon did not show the window"
done

e2e_click_tray_icon 1 2
e2e_wait_until 5 e2e_window_hidden || e2e_fail "a double-click on the icon did not hide the window"
# The second press of the double-click must not bring it back: the window stays hidden until
# a later single click, which shows it.
e2e_watch_hidden
e2e_end_hidden_watch_by_showing "a double-click on the icon toggled the window twice" e2e_click_tray_icon 1
e2e_log "ok"
