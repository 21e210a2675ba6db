# Shared functions of the end-to-end scripts: they start the real orvelle.exe under Wine on the
# test display and drive it with xdotool, like a user. Sourced by every *_e2e.sh script, which
# runs with the environment of scripts/test.sh (WINEPREFIX, DISPLAY, a running wineserver) plus
# ORVELLE_EXE and ORVELLE_SOURCE_DIR.
#
# Coordinates: Wine's virtual desktop fills the whole X screen at (0,0), so X root coordinates are
# Windows screen coordinates. Wine draws each top-level window into an X window of the window's
# outer size; xdotool's getwindowgeometry reports such child windows at twice their place, so
# positions are read with xwininfo.

set -euo pipefail

E2E_NAME="$(basename "$0" .sh)"
E2E_SETTINGS_KEY='HKCU\Software\Tamsel Software'
E2E_RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# Wine's non-client metrics of a fixed-border window with a caption at 96 dpi: the client area
# starts 3 pixels inside the left edge and 3 + 19 pixels below the top edge.
E2E_FRAME=3
E2E_CAPTION=19

# Places inside Orvelle's client area, in pixels (15 twips each), from the window's layout: the
# bottom row lies at (4,328); "&Ende" at (432,0) in it, 53 x 29; the tab strip at (4,4) with
# "Tracker" then "Optionen" (the second tab begins about 70 pixels in); the watch list at (20,60),
# 193 x 241; the options page at (12,40) with "Weitere Einstellungen" at (0,152) and the
# autostart box at (16,28) in it.
E2E_END_BUTTON=(462 342)
E2E_OPTIONS_TAB=(104 16)
E2E_WATCH_LIST=(116 180)
E2E_AUTOSTART_BOX=(34 226)

E2E_CLEANUPS=()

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
  e2e_clean_registry
  rm -rf "$E2E_TMP"
  return $status
}

# Checks the environment, makes the temp folder with the download tool's files (Orvelle ends at
# start without them; it only looks for them) and puts it on Wine's PATH, starts from a clean
# registry, and cleans up on every exit.
e2e_setup() {
  local var
  for var in ORVELLE_EXE WINEPREFIX DISPLAY; do
    [ -n "${!var:-}" ] || { echo "FAIL $E2E_NAME: $var is not set (run through scripts/test.sh)" >&2; exit 1; }
  done
  [ -f "$ORVELLE_EXE" ] || { echo "FAIL $E2E_NAME: no $ORVELLE_EXE" >&2; exit 1; }
  E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/orvelle-$E2E_NAME.XXXXXX")"
  E2E_LOG="$E2E_TMP/wine.log"
  : >"$E2E_LOG"
  trap e2e_cleanup EXIT
  local tools="$E2E_TMP/wget"
  mkdir -p "$tools"
  : >"$tools/wget.exe"; : >"$tools/libeay32.dll"; : >"$tools/ssleay32.dll"
  export WINEPATH="$(winepath -w "$tools" 2>>"$E2E_LOG")"
  e2e_kill_orvelle
  e2e_clean_registry
}

# Polls a command every 0.1 s until it succeeds or the seconds run out.
e2e_wait_until() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  while :; do
    "$@" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Linux ids of the Orvelle processes of this Wine prefix, however they were started.
e2e_orvelle_pids() {
  local pid program
  for pid in $(pgrep -f 'orvelle\.exe' || true); do
    program="$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)" || continue
    case "${program,,}" in *orvelle.exe) ;; *) continue ;; esac
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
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

# Sets X, Y (outer top-left on the screen), W and H of the shown main window.
e2e_window_geometry() {
  local window
  window="$(e2e_main_window visible)"
  [ -n "$window" ] || e2e_fail "no shown window \"Orvelle\" to measure"
  eval "$(xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ {print "X=" $4}
    /Absolute upper-left Y:/ {print "Y=" $4}
    /Width:/ {print "W=" $2}
    /Height:/ {print "H=" $2}')"
}

e2e_click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }

# A left click at a point of the main window's client area.
e2e_click_client() {
  e2e_window_geometry
  e2e_click_at $((X + E2E_FRAME + $1)) $((Y + E2E_FRAME + E2E_CAPTION + $2))
}

# The close box at the right end of the caption.
e2e_click_close_box() {
  e2e_window_geometry
  e2e_click_at $((X + W - 14)) $((Y + 11))
}

# Drags the main window by its caption, in small steps as a hand would.
e2e_drag_caption() {
  local dx=$1 dy=$2 step x y
  e2e_window_geometry
  x=$((X + W / 3)); y=$((Y + 11))
  xdotool mousemove "$x" "$y" mousedown 1
  for step in $(seq 1 20); do
    xdotool mousemove $((x + dx * step / 20)) $((y + dy * step / 20))
    sleep 0.02
  done
  xdotool mouseup 1
}

# Finds the rightmost icon in the notification area at the right end of the taskbar along the
# bottom of the screen and sets TRAY_X, TRAY_Y to its centre: the columns of the screen's bottom
# right corner that differ from the taskbar's own colour, taken from the right until a gap.
e2e_find_tray_icon() {
  local shot="$E2E_TMP/screen.png" width height found
  read -r width height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  import -window root "$shot" 2>>"$E2E_LOG" || return 1
  found="$(convert "$shot" -crop "160x18+$((width - 160))+$((height - 18))" +repage txt:- | awk -v x0=$((width - 160)) -v y0=$((height - 18)) '
    NR > 1 {
      split($1, p, /[,:]/); x = p[1]; y = p[2]; colour[x, y] = $3; count[$3]++
      if (x > maxx) maxx = x; if (y > maxy) maxy = y
    }
    END {
      for (c in count) if (count[c] > best) { best = count[c]; background = c }
      right = -1
      for (x = maxx; x >= 0; x--) {
        used = 0
        for (y = 0; y <= maxy; y++) if (colour[x, y] != background) used = 1
        if (used && right < 0) right = x
        if (used) left = x
        else if (right >= 0 && left - x > 2) break
      }
      if (right < 0) exit
      top = maxy; bottom = 0
      for (y = 0; y <= maxy; y++) for (x = left; x <= right; x++)
        if (colour[x, y] != background) { if (y < top) top = y; if (y > bottom) bottom = y }
      print x0 + int((left + right) / 2), y0 + int((top + bottom) / 2)
    }')"
  [ -n "$found" ] || return 1
  read -r TRAY_X TRAY_Y <<<"$found"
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
