#!/usr/bin/env bash
# Orvelle stores its window's top-left corner in twips when it ends and opens there next time.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

e2e_start_orvelle
e2e_wait_shown
e2e_window_geometry
first_x=$X first_y=$Y
# Moved the way a user moves it: the window reaches Wine only through Wine's own move loop (an X
# move of Wine's window, as xdotool windowmove makes, is not seen by Wine in a virtual desktop).
e2e_drag_caption -150 -120
e2e_window_geometry
[ "$X,$Y" != "$first_x,$first_y" ] || e2e_fail "dragging the caption did not move the window"
moved_x=$X moved_y=$Y
e2e_end_orvelle

left="$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Left)" || e2e_fail "no \"_Left\" stored at the end"
top="$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" _Top)" || e2e_fail "no \"_Top\" stored at the end"
[ "$left" = $((moved_x * 15)) ] || e2e_fail "\"_Left\" is $left, expected $((moved_x * 15)) (window at x $moved_x)"
[ "$top" = $((moved_y * 15)) ] || e2e_fail "\"_Top\" is $top, expected $((moved_y * 15)) (window at y $moved_y)"

e2e_start_orvelle
e2e_wait_shown
e2e_window_geometry
[ "$X,$Y" = "$moved_x,$moved_y" ] || e2e_fail "the next start opened at $X,$Y, not at the stored $moved_x,$moved_y"
e2e_log "ok"
