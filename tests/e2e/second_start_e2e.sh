#!/usr/bin/env bash
# One Orvelle per user session: a second start finds the running one and ends at once. A plain
# second start shows the first one's window, but only once the first one's start-up has finished
# (never while its message about a missing download tool is up); a second start with /AUTOSTART
# changes nothing. The claim ends with the main window: after "&Ende" with the About dialog still
# open, a new start is a full start with a window of its own.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

one_process() { [ "$(e2e_orvelle_pids | wc -w)" = 1 ]; }
# The Linux process of the Wine program started last in the background is the program itself.
gone() { ! kill -0 "$1" 2>/dev/null; }
message_box_up() { e2e_probe dialog | grep -q wGet; }
about_dialog_shown() { [ -n "$(xdotool search --onlyvisible --name '^Info über Orvelle$' 2>/dev/null)" ]; }
main_window_gone() { [ -z "$(e2e_main_window)" ]; }

# Starts the second Orvelle and waits until it has ended: by then it has handed over, or not.
second_start() {
  e2e_start_orvelle "$@"
  local pid=$!
  e2e_wait_until 20 gone "$pid" || e2e_fail "$case_name: the second start did not end"
}

# How the first one runs when the second comes:
#   plain / /AUTOSTART   started so and running
#   about-ende           started plain, then "&Info" and "&Ende": only the About dialog is left
#   no-tool              started without the download tool: its message is up
# first | second start's argument | afterwards
while read -r first second expected; do
  [ "$second" = - ] && second=""
  case_name="first $first, second ${second:-plain}"
  e2e_kill_orvelle
  case "$first" in
    plain) e2e_start_orvelle; e2e_wait_shown ;;
    /AUTOSTART) e2e_start_orvelle /AUTOSTART; e2e_wait_tray_icon ;;
    about-ende)
      e2e_start_orvelle
      e2e_wait_shown
      # The About dialog opens in the middle of the screen, over the main window's buttons.
      e2e_drag_caption -190 150
      e2e_click_client "${E2E_INFO_BUTTON[@]}"
      e2e_wait_until 10 about_dialog_shown || e2e_fail "$case_name: \"&Info\" showed no About dialog"
      e2e_click_client "${E2E_END_BUTTON[@]}"
      e2e_wait_until 10 main_window_gone || e2e_fail "$case_name: \"&Ende\" left the main window"
      ;;
    no-tool)
      WINEPATH="" e2e_start_orvelle
      e2e_wait_until 15 message_box_up || e2e_fail "$case_name: no message about the missing download tool"
      ;;
  esac
  e2e_wait_until 10 one_process || e2e_fail "$case_name: the first start is not running alone"
  # A window that must stay hidden is watched from before the second start, and for a while after
  # it ended, when its request has long reached the first one.
  case "$expected" in hidden | ended-unshown) e2e_watch_hidden ;; esac
  if [ "$expected" = full-start ]; then e2e_start_orvelle $second; else second_start $second; fi
  case "$expected" in
    shown)
      e2e_wait_until 10 e2e_window_shown || e2e_fail "$case_name: the first one's window was not shown"
      e2e_wait_until 10 one_process || e2e_fail "$case_name: a second process kept running"
      ;;
    hidden)
      # The second start's request reached the first before the second ended, so the first
      # has handled it before the click that follows.
      e2e_wait_until 10 one_process || e2e_fail "$case_name: a second process kept running"
      e2e_end_hidden_watch_by_showing "$case_name: the hidden window was shown" e2e_click_tray_icon
      ;;
    full-start)
      e2e_wait_shown
      [ "$(e2e_orvelle_pids | wc -w)" = 2 ] || e2e_fail "$case_name: the new start is not running beside the About dialog"
      ;;
    ended-unshown)
      # The first one's start-up never finishes: "Abbrechen" in the message ends it. The window
      # the second start asked for is shown neither while the message is up nor on the way out:
      # watched until the program has ended.
      e2e_wait_until 10 one_process || e2e_fail "$case_name: a second process kept running"
      xdotool key Escape
      e2e_wait_until 10 e2e_orvelle_gone || e2e_fail "$case_name: Orvelle did not end on \"Abbrechen\""
      e2e_end_hidden_watch 0 "$case_name: the window was shown while the message was up or as the program ended"
      ;;
  esac
  e2e_log "$case_name: $expected"
done <<'TABLE'
plain - shown
/AUTOSTART - shown
/AUTOSTART /AUTOSTART hidden
plain /AUTOSTART shown
about-ende - full-start
no-tool - ended-unshown
TABLE
e2e_log "ok"
