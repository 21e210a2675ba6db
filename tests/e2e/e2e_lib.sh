# Shared functions of the end-to-end scripts: they start the real orvelle.exe under Wine on the
# test display and drive it with xdotool, like a user. Sourced by every *_e2e.sh script, which
# runs with the environment of scripts/test.sh (WINEPREFIX, DISPLAY, a running wineserver) plus
# ORVELLE_EXE, ORVELLE_PROBE and ORVELLE_SOURCE_DIR.
#
# Coordinates: Wine's virtual desktop fills the whole X screen at (0,0), so X root coordinates are
# Windows screen coordinates. Where the window, its client area, its close box and the icon in the
# notification area lie is asked of the windows themselves through e2e_probe.exe (a Windows
# program built with the tests), not guessed from pixels or from one theme's frame sizes.

set -euo pipefail

E2E_NAME="$(basename "$0" .sh)"
E2E_SETTINGS_KEY='HKCU\Software\Tamsel Software'
E2E_RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# Places inside Orvelle's client area, in pixels (15 twips each), from the window's layout: the
# bottom row lies at (4,328); "&Ende" at (432,0) in it, 53 x 29; the tab strip at (4,4) with
# "Tracker" then "Optionen" (the second tab begins about 70 pixels in); the watch list at (20,60),
# 193 x 241; the options page at (12,40) with "Weitere Einstellungen" at (0,152) and the
# autostart box at (16,28) in it; "&Info" at (372,0) in the bottom row, 53 x 29.
E2E_END_BUTTON=(462 342)
E2E_INFO_BUTTON=(402 342)
E2E_OPTIONS_TAB=(104 16)
E2E_WATCH_LIST=(116 180)
E2E_AUTOSTART_BOX=(34 226)

E2E_CLEANUPS=()
# The exit status of a script that does not apply to this environment (ctest shows it skipped).
E2E_SKIPPED=77

e2e_log() { echo "$E2E_NAME: $*"; }

e2e_fail() {
  echo "FAIL $E2E_NAME: $*" >&2
  if [ -s "${E2E_LOG:-}" ]; then
    echo "--- last lines of the Wine log ---" >&2
    grep -av ':fixme:' "$E2E_LOG" | tail -n 30 >&2 || true
  fi
  exit 1
}

# Runs a Wine program with its output in the log: a background program that inherited ctest's
# pipe would keep ctest waiting for the end of the test's output.
e2e_wine() { wine "$@" >>"$E2E_LOG" 2>&1; }

e2e_clean_registry() {
  e2e_wine reg delete "$E2E_SETTINGS_KEY" /f || true
  e2e_wine reg delete "$E2E_RUN_KEY" /v Orvelle /f || true
}

# Ends every Orvelle of this Wine prefix (only the test's own run there).
e2e_kill_orvelle() {
  [ -n "$(e2e_orvelle_pids)" ] || return 0
  e2e_wine taskkill /f /im orvelle.exe || true
  e2e_wait_until 10 e2e_orvelle_gone || echo "$E2E_NAME: orvelle.exe did not end" >&2
}

e2e_cleanup() {
  local status=$?
  set +e
  local step
  for step in "${E2E_CLEANUPS[@]}"; do $step; done
  e2e_kill_orvelle
  # An Orvelle started beside its companion (the setup's, the zip's) started it too; taskkill acts
  # in this prefix only.
  if pgrep -f 'orvelle-abgleich\.exe' >/dev/null; then e2e_wine taskkill /f /im orvelle-abgleich.exe || true; fi
  e2e_clean_registry
  rm -rf "$E2E_TMP"
  return $status
}

# Checks the environment, makes the temp folder with the download tool's files (Orvelle ends at
# start without them; it only looks for them) and puts it on Wine's PATH, starts from a clean
# registry, and cleans up on every exit.
e2e_setup() {
  local var
  for var in ORVELLE_EXE ORVELLE_PROBE WINEPREFIX DISPLAY; do
    [ -n "${!var:-}" ] || { echo "FAIL $E2E_NAME: $var is not set (run through scripts/test.sh)" >&2; exit 1; }
  done
  [ -f "$ORVELLE_EXE" ] || { echo "FAIL $E2E_NAME: no $ORVELLE_EXE" >&2; exit 1; }
  [ -f "$ORVELLE_PROBE" ] || { echo "FAIL $E2E_NAME: no $ORVELLE_PROBE" >&2; exit 1; }
  E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/orvelle-$E2E_NAME.XXXXXX")"
  E2E_LOG="$E2E_TMP/wine.log"
  : >"$E2E_LOG"
  trap e2e_cleanup EXIT
  local tools="$E2E_TMP/wget"
  mkdir -p "$tools"
  : >"$tools/wget.exe"; : >"$tools/libeay32.dll"; : >"$tools/ssleay32.dll"
  export WINEPATH="$(winepath -w "$tools" 2>>"$E2E_LOG")"
  e2e_orvelle_alone
  e2e_kill_orvelle
  e2e_clean_registry
}

# The build puts orvelle-abgleich.exe beside orvelle.exe, and Orvelle starts its companion from
# there: a test of Orvelle alone runs a copy of orvelle.exe (with the help pages) in a folder of
# its own. A test of the two together sets E2E_WITH_COMPANION=1 before e2e_setup.
e2e_orvelle_alone() {
  [ "${E2E_WITH_COMPANION:-0}" = 1 ] && return 0
  local alone="$E2E_TMP/orvelle-alone"
  mkdir -p "$alone"
  cp "$ORVELLE_EXE" "$alone/orvelle.exe"
  [ -d "$(dirname "$ORVELLE_EXE")/hilfe" ] && cp -r "$(dirname "$ORVELLE_EXE")/hilfe" "$alone/hilfe"
  ORVELLE_EXE="$alone/orvelle.exe"
}

# Milliseconds of the wall clock. Bash's SECONDS counts whole seconds, so a deadline of SECONDS + 3
# may come after little more than 2; EPOCHREALTIME has microseconds (with the locale's decimal
# separator).
e2e_now_ms() {
  local now=${EPOCHREALTIME//[.,]/}
  echo $((now / 1000))
}

# Polls a command every 0.1 s until it succeeds or the seconds run out (at least that long).
e2e_wait_until() {
  local seconds=$1; shift
  local deadline=$(($(e2e_now_ms) + seconds * 1000))
  while :; do
    "$@" && return 0
    [ "$(e2e_now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Linux ids of the Orvelle processes of this Wine prefix, however they were started.
e2e_orvelle_pids() {
  local pid program
  for pid in $(pgrep -f 'orvelle\.exe' || true); do
    program="$(tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | head -n 1)" || continue
    case "${program,,}" in *orvelle.exe) ;; *) continue ;; esac
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}
e2e_orvelle_running() { [ -n "$(e2e_orvelle_pids)" ]; }
e2e_orvelle_gone() { [ -z "$(e2e_orvelle_pids)" ]; }

# Starts orvelle.exe with the given arguments; Wine's debug output goes to the log. Set
# E2E_WINEDEBUG to see more of it (the drop target logs the offered formats on channel seh).
e2e_start_orvelle() {
  WINEDEBUG="${E2E_WINEDEBUG:-${WINEDEBUG:--all}}" wine "$ORVELLE_EXE" "$@" >>"$E2E_LOG" 2>&1 &
}

# The main window's outer size: 9300 x 6120 twips. Its message boxes bear the same caption.
E2E_MAIN_WINDOW_SIZE="620x408"

# Windows captioned exactly with the product name, as "id WIDTHxHEIGHT" lines; with "visible",
# only those shown.
e2e_windows_named_orvelle() {
  local only=() window
  [ "${1:-}" = visible ] && only=(--onlyvisible)
  for window in $(xdotool search "${only[@]}" --name '^Orvelle$' 2>/dev/null); do
    echo "$window $(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
  done
}

# The X window of Orvelle's main window; with "visible", only while it is shown.
e2e_main_window() {
  e2e_windows_named_orvelle "${1:-}" | awk -v size="$E2E_MAIN_WINDOW_SIZE" '$2 == size {print $1; exit}'
}
e2e_window_shown() { [ -n "$(e2e_main_window visible)" ]; }
e2e_window_hidden() { [ -z "$(e2e_main_window visible)" ]; }

e2e_wait_shown() {
  e2e_wait_until "${1:-15}" e2e_window_shown && return 0
  local others
  others="$(e2e_windows_named_orvelle visible | awk '{print $2}' | tr '\n' ' ')"
  e2e_fail "the main window \"Orvelle\" ($E2E_MAIN_WINDOW_SIZE) did not appear${others:+; shown windows of that caption: $others(a message box?)}"
}
e2e_wait_hidden() {
  e2e_wait_until "${1:-5}" e2e_window_hidden || e2e_fail "the window \"Orvelle\" did not disappear"
}

# A watch that the main window stays hidden, from e2e_watch_hidden until e2e_end_hidden_watch:
# a background loop looks every twentieth of a second and notes the first moment the window
# shows, however late in that time it comes. e2e_watch_hidden returns once the loop has made its
# first look, so the watched time begins at the call, not when the loop gets going.
E2E_HIDDEN_WATCH=""
e2e_watch_hidden() {
  E2E_HIDDEN_SHOWN="$E2E_TMP/hidden-watch-shown"
  local started="$E2E_TMP/hidden-watch-started"
  rm -f "$E2E_HIDDEN_SHOWN" "$started"
  (
    while :; do
      if e2e_window_shown; then
        echo "$(e2e_now_ms) $(date +%T.%N)" >"$E2E_HIDDEN_SHOWN"
        : >"$started"
        exit 0
      fi
      : >"$started"
      sleep 0.05
    done
  ) &
  E2E_HIDDEN_WATCH=$!
  e2e_wait_until 10 test -e "$started" || e2e_fail "the watch of the hidden window did not start"
}
e2e_stop_hidden_watch() {
  [ -n "$E2E_HIDDEN_WATCH" ] || return 0
  kill "$E2E_HIDDEN_WATCH" 2>/dev/null || true
  wait "$E2E_HIDDEN_WATCH" 2>/dev/null || true
  E2E_HIDDEN_WATCH=""
}
E2E_CLEANUPS+=(e2e_stop_hidden_watch)

# Ends the watch, but not before it has also covered the given seconds from now (measured in
# milliseconds), with one last look of its own after the loop stopped; fails with the message
# when the window showed at any time since e2e_watch_hidden.
e2e_end_hidden_watch() {
  local seconds=$1 message=$2
  local deadline=$(($(e2e_now_ms) + seconds * 1000))
  while [ "$(e2e_now_ms)" -lt "$deadline" ] && [ ! -e "$E2E_HIDDEN_SHOWN" ]; do sleep 0.05; done
  e2e_stop_hidden_watch
  if [ ! -e "$E2E_HIDDEN_SHOWN" ] && e2e_window_shown; then echo "$(e2e_now_ms) $(date +%T.%N)" >"$E2E_HIDDEN_SHOWN"; fi
  [ ! -e "$E2E_HIDDEN_SHOWN" ] || e2e_fail "$message (shown at $(cut -d' ' -f2 "$E2E_HIDDEN_SHOWN"))"
}

# Ends the watch with an action that shows the window (a click on the icon), polled for up to
# ten seconds: Orvelle handles its input in the order it came, so the window that the action
# shows proves that everything before it was handled without showing it, however slowly it ran.
# Fails with the message when the window showed before the action, and when the action showed
# nothing.
e2e_end_hidden_watch_by_showing() {
  local message=$1; shift
  local before; before=$(e2e_now_ms)
  # A last look of its own: the watch looks only every twentieth of a second.
  ! e2e_window_shown || e2e_fail "$message (shown before \"$*\")"
  "$@"
  e2e_wait_until 10 e2e_window_shown || e2e_fail "$message: \"$*\" did not show the window"
  e2e_stop_hidden_watch
  [ -e "$E2E_HIDDEN_SHOWN" ] || return 0
  local shown; read -r shown _ <"$E2E_HIDDEN_SHOWN"
  [ "$shown" -ge "$before" ] || e2e_fail "$message (shown at $(cut -d' ' -f2 "$E2E_HIDDEN_SHOWN"))"
}

# Runs e2e_probe.exe with the given command; its output is UTF-8 without CRs.
e2e_probe() { wine "$ORVELLE_PROBE" "$@" 2>>"$E2E_LOG"; }

# Sets, for the shown main window, in screen pixels: X, Y (outer top-left corner), W, H,
# CLIENT_X, CLIENT_Y (the client area's top-left corner), CAPTION_Y (a row through the caption)
# and CLOSE_X, CLOSE_Y (the close box's centre, where the window's own hit test says it is).
e2e_window_geometry() {
  local geometry
  geometry="$(e2e_probe window)" || e2e_fail "no window \"Orvelle\" to measure"
  eval "$geometry"
  [ "$SHOWN" = 1 ] || e2e_fail "the window \"Orvelle\" to measure is hidden"
}

e2e_click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }

# A left click at a point of the main window's client area.
e2e_click_client() {
  e2e_window_geometry
  e2e_click_at $((CLIENT_X + $1)) $((CLIENT_Y + $2))
}

e2e_click_close_box() {
  e2e_window_geometry
  e2e_click_at "$CLOSE_X" "$CLOSE_Y"
}

# Drags the main window by its caption, in small steps as a hand would.
e2e_drag_caption() {
  local dx=$1 dy=$2 step x y
  e2e_window_geometry
  x=$((X + W / 3)); y=$CAPTION_Y
  xdotool mousemove "$x" "$y" mousedown 1
  for step in $(seq 1 20); do
    xdotool mousemove $((x + dx * step / 20)) $((y + dy * step / 20))
    sleep 0.02
  done
  xdotool mouseup 1
}

# Sets TRAY_X, TRAY_Y to the centre of Orvelle's icon in the notification area, where the
# notification area says the icon is; status 1 when it shows no icon of Orvelle.
e2e_find_tray_icon() {
  local found
  # E2E_TRAY_TIP names another program's icon by its tip (the companion's); Orvelle's otherwise.
  found="$(e2e_probe tray ${E2E_TRAY_TIP:+"$E2E_TRAY_TIP"})" || return 1
  eval "$found"
}
e2e_tray_icon_absent() { ! e2e_find_tray_icon; }

e2e_wait_tray_icon() {
  e2e_wait_until "${1:-15}" e2e_find_tray_icon || e2e_fail "no icon in the notification area"
}

# Two presses on the icon within the double-click time make a double-click, whose second press
# does nothing: single clicks keep this much time (Windows' default 500 ms) between them.
E2E_DOUBLE_CLICK_MS=600
E2E_LAST_TRAY_CLICK_MS=0

e2e_click_tray_icon() {
  local button=${1:-1} repeat=${2:-1} since
  e2e_find_tray_icon || e2e_fail "no icon in the notification area to click"
  since=$(($(date +%s%3N) - E2E_LAST_TRAY_CLICK_MS))
  if [ "$since" -lt "$E2E_DOUBLE_CLICK_MS" ]; then
    sleep "$(printf '0.%03d' $((E2E_DOUBLE_CLICK_MS - since)))"
  fi
  xdotool mousemove "$TRAY_X" "$TRAY_Y" click --repeat "$repeat" --delay 120 "$button"
  E2E_LAST_TRAY_CLICK_MS=$(date +%s%3N)
}

# "&Ende", then waits for the process to end.
e2e_end_orvelle() {
  e2e_click_client "${E2E_END_BUTTON[@]}"
  e2e_wait_until 10 e2e_orvelle_gone || e2e_fail "Orvelle did not end after a click on \"Ende\""
}

# The data of a REG_SZ value, or nothing (status 1) when the value is absent.
e2e_reg_value() {
  local key=$1 name=$2 out
  out="$(wine reg query "$key" /v "$name" 2>>"$E2E_LOG" | tr -d '\r')" || return 1
  awk -v name="$name" '
    index($0, "    " name "    REG_SZ    ") == 1 { print substr($0, length("    " name "    REG_SZ    ") + 1); found = 1 }
    END { exit !found }' <<<"$out"
}

# Reads a stored, scrambled value back into its plain text (UTF-8), to check what Orvelle stored
# without Orvelle's help. The stored form: one 16-bit word in four hex digits per byte of the
# text, the byte XOR a key byte in bits 11..4, and the 16-bit key K last; the key byte of the
# byte at position i (from 1) is K / 2^(i & 7) rounded half to even, low 8 bits.
e2e_unscramble() {
  local stored=$1 length=${#1} key e quotient remainder half i word code bytes=""
  local -a keyByte
  [ "$length" -ge 4 ] || return 0
  key=$((16#${stored:length-4:4}))
  for e in 0 1 2 3 4 5 6 7; do
    quotient=$((key >> e))
    if [ "$e" -gt 0 ]; then
      remainder=$((key & ((1 << e) - 1))); half=$((1 << (e - 1)))
      if [ "$remainder" -gt "$half" ] || { [ "$remainder" -eq "$half" ] && [ $((quotient & 1)) -eq 1 ]; }; then
        quotient=$((quotient + 1))
      fi
    fi
    keyByte[e]=$((quotient & 255))
  done
  for ((i = 0; i + 4 <= length - 4; i += 4)); do
    word=$((16#${stored:i:4}))
    code=$((((word >> 4) & 255) ^ keyByte[(i / 4 + 1) & 7]))
    printf -v bytes '%s\\x%02x' "$bytes" "$code"
  done
  printf '%b' "$bytes"
}

# The stored watch list as plain text, records on lines, fields separated by " | ".
e2e_stored_watch_list() {
  local stored
  stored="$(e2e_reg_value "$E2E_SETTINGS_KEY\\Orvelle" TrackList)" || return 0
  e2e_unscramble "$stored" | sed 's/\t/ | /g' | tr '\r' '\n'
  echo
}

# Points winebrowser, through which every shell open of a web address goes under Wine, at a
# script that appends each argument it is given as one line to E2E_BROWSER_OPENS, and takes the
# setting away again at the end. Nothing is fetched.
e2e_record_browser_opens() {
  E2E_BROWSER_OPENS="$E2E_TMP/browser-opens"
  : >"$E2E_BROWSER_OPENS"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$E2E_BROWSER_OPENS" >"$E2E_TMP/browser.sh"
  chmod +x "$E2E_TMP/browser.sh"
  e2e_wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$E2E_TMP/browser.sh" /f ||
    e2e_fail "could not set winebrowser's Browsers"
  E2E_CLEANUPS+=(e2e_forget_browser)
}
e2e_forget_browser() { e2e_wine reg delete 'HKCU\Software\Wine\WineBrowser' /v Browsers /f || true; }
# Whether the browser was given exactly this one line (the address) and nothing else.
e2e_browser_got() { [ "$(cat "$E2E_BROWSER_OPENS")" = "$1" ]; }

# A web address of exactly the given length, in characters: the beginning given (a page on the
# loopback address by default), then x's.
e2e_long_address() {
  local head="${2:-http://127.0.0.1:9/seite?q=}" tail
  tail="$(head -c $(($1 - ${#head})) /dev/zero | tr '\0' 'x')"
  printf '%s%s' "$head" "$tail"
}
