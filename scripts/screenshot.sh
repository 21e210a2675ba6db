#!/usr/bin/env bash
# Takes screenshots of Orvelle on a private Xvfb: the watch-list page, the options page and the
# About dialog, written to build/shots/. For looking at the windows, not a test.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
# The probe tells where the window's client area begins.
"$ROOT/scripts/build.sh" --target orvelle e2e_probe
# A prefix of its own: the sample watch list below must not replace the user's list.
. "$ROOT/scripts/wine_env.sh" shots
cleanup() {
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

. "$ROOT/scripts/sample_watch_list.sh"
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v TrackList /t REG_SZ \
  /d "$(orvelle_sample_watch_list)" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v ProxyName0 /t REG_SZ /d proxy.example.net /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v ProxyPort0 /t REG_SZ /d 3128 /f >/dev/null 2>&1

wine "$BUILD_DIR/orvelle.exe" >/dev/null 2>&1 &
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^Orvelle$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
sleep 1.5
import -window root "$OUT/tracker.png"
# The client area's top-left corner on the screen, as the window reports it.
eval "$(wine "$BUILD_DIR/tests/e2e_probe.exe" window 2>/dev/null)"
[ -n "${CLIENT_X:-}" ] || { echo "screenshot: the window could not be measured" >&2; exit 1; }
click_client() { xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click 1; }
# The options tab: a click on the second tab of the tab strip at (4,4).
click_client 104 16
sleep 0.8
import -window root "$OUT/optionen.png"
click_client 34 16
sleep 0.5
# The About dialog through its button "&Info" in the bottom row at (4,328): (372,0), 53 x 29.
click_client 402 342
sleep 1.5
import -window root "$OUT/info.png"
echo "screenshots in $OUT: tracker.png optionen.png info.png"
