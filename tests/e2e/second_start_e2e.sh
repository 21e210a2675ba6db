#!/usr/bin/env bash
# One Orvelle per user session: a second start finds the running one and ends at once. A plain
# second start shows the first one's window; a second start with /AUTOSTART changes nothing.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

one_process() { [ "$(e2e_orvelle_pids | wc -w)" = 1 ]; }

# first start's argument | second start's argument | the window afterwards
while read -r first second expected; do
  [ "$first" = - ] && first=""
  [ "$second" = - ] && second=""
  case_name="first ${first:-plain}, second ${second:-plain}"
  e2e_kill_orvelle
  e2e_start_orvelle $first
  if [ -z "$first" ]; then e2e_wait_shown; else e2e_wait_tray_icon; fi
  e2e_wait_until 10 one_process || e2e_fail "$case_name: the first start is not running alone"
  e2e_start_orvelle $second
  # The second process comes and goes; give it time to start before counting again.
  sleep 2
  e2e_wait_until 10 one_process || e2e_fail "$case_name: a second process kept running"
  if [ "$expected" = shown ]; then
    e2e_wait_until 5 e2e_window_shown || e2e_fail "$case_name: the first one's window was not shown"
  else
    e2e_window_hidden || e2e_fail "$case_name: the hidden window was shown"
  fi
  e2e_log "$case_name: $expected"
done <<'TABLE'
- - shown
/AUTOSTART - shown
/AUTOSTART /AUTOSTART hidden
- /AUTOSTART shown
TABLE
e2e_log "ok"
