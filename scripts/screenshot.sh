#!/usr/bin/env bash
# Takes screenshots of Orvelle on a private Xvfb: the watch-list page, the options page and the
# About dialog, at 100 % and at 150 % (150 % ones named *-150.png), written to build/shots/. For
# looking at the windows, not a test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh" --target orvelle
# A prefix of its own: the sample watch list below must not replace a developer's list.
export WINEPREFIX="$BUILD_DIR/shots-prefix"
. "$ROOT/scripts/wine_env.sh"
# Sets the screen's dpi of the prefix and starts a new Wine session, which reads it (Windows'
# "LogPixels": 96 is 100 %, 144 is 150 %).
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wine cmd /c exit >/dev/null 2>&1 || true
}

cleanup() {
  set_dpi 96
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${ORVELLE_XVFB_PID:-}" ] && kill "$ORVELLE_XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
ORVELLE_FORCE_XVFB=1 orvelle_start_xvfb
orvelle_prefix_init
wine cmd /c exit >/dev/null 2>&1 || true
# The program only looks for the download tool's files: empty ones let it start.
TOOLS="$BUILD_DIR/shots/wget"
mkdir -p "$TOOLS"
for f in wget.exe libeay32.dll ssleay32.dll; do : > "$TOOLS/$f"; done
export WINEPATH="$(winepath -w "$TOOLS")"
OUT="$BUILD_DIR/shots"

# A sample watch list, stored as the program stores it. With the key 0 every key byte is 0 and
# the noise may be 0 too, so each UTF-8 byte XY of the text becomes the word 0XY0.
scramble_with_key_zero() {
  local hex out="" i
  hex=$(printf '%b' "$1" | od -An -v -tx1 | tr -d ' \n' | tr 'a-f' 'A-F')
  for ((i = 0; i < ${#hex}; i += 2)); do out+="0${hex:i:2}0"; done
  printf '%s0000' "$out"
}
sample='www.example.org\thttp://www.example.org/\t1\t1\t1\r'
sample+='nachrichten.example.net\thttps://nachrichten.example.net/aktuell\t2\t0\t2\r'
sample+='ftp.example.com\tftp://ftp.example.com/pub/\t3\t1\t0'
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v TrackList /t REG_SZ \
  /d "$(scramble_with_key_zero "$sample")" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v ProxyName0 /t REG_SZ /d proxy.example.net /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v ProxyPort0 /t REG_SZ /d 3128 /f >/dev/null 2>&1

# Starts Orvelle at the given dpi and photographs the watch-list page, the options page and the
# About dialog into NAME-SUFFIX.png. Clicks are placed in 96-dpi pixels of the client area and
# scaled; the client area begins FRAME pixels right of and FRAME + CAPTION pixels below the
# window's outer top-left corner (Wine's fixed frame and caption at that dpi).
take_set() {
  local dpi=$1 suffix=$2 frame=$3 caption=$4 win="" X Y
  set_dpi "$dpi"
  wine "$BUILD_DIR/orvelle.exe" >/dev/null 2>&1 &
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Orvelle$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
  sleep 1.5
  import -window root "$OUT/tracker$suffix.png"
  # The window's outer top-left corner: xdotool's getwindowgeometry reports Wine's windows inside
  # the virtual desktop at twice their place, xwininfo where they are.
  eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {print "X=" $4} /Absolute upper-left Y:/ {print "Y=" $4}')"
  click_client() {
    xdotool mousemove $((X + frame + $1 * dpi / 96)) $((Y + frame + caption + $2 * dpi / 96)) click 1
  }
  # The options tab: a click on the second tab of the tab strip at (4,4).
  click_client 104 16
  sleep 0.8
  import -window root "$OUT/optionen$suffix.png"
  click_client 34 16
  sleep 0.5
  # The About dialog through its button "&Info" in the bottom row at (4,328): (372,0), 53 x 29.
  click_client 402 342
  sleep 1.5
  import -window root "$OUT/info$suffix.png"
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

take_set 96 "" 3 19
take_set 144 "-150" 3 28
echo "screenshots in $OUT: tracker.png optionen.png info.png, at 150 %: tracker-150.png optionen-150.png info-150.png"
