#!/usr/bin/env bash
# Started with /AUTOSTART, Orvelle shows no window but runs with its icon in the notification
# area, and a click on the icon shows the window.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

# Watched from before the start until the click: the window never shows, not even for a moment
# while starting, nor later on its own; the click's window is the first it shows.
e2e_watch_hidden
e2e_start_orvelle /AUTOSTART
# The icon is added as the last step of start-up, after the window was hidden.
e2e_wait_tray_icon
e2e_orvelle_running || e2e_fail "Orvelle is not running"
e2e_end_hidden_watch_by_showing "a start with /AUTOSTART showed the window" e2e_click_tray_icon
e2e_log "ok"
