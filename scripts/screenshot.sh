#!/usr/bin/env bash
# Takes screenshots of Orvelle on a private Xvfb: the watch-list page, the options page and the
# About dialog, at 100 % and at 150 % (150 % ones named *-150.png), written to build/shots/; then
# the companion's report, written by orvelle-abgleich.exe from a sample data folder and
# photographed by headless Chromium (bericht.png, bericht-150.png). For looking at the windows,
# not a test. "bash scripts/screenshot.sh bericht" takes the report alone; the companion's
# settings window ("orvelle-abgleich.exe /EINSTELLUNGEN", einstellungen.png and
# einstellungen-150.png, the window alone) comes with the full run or alone, then at 125 % too
# (einstellungen-125.png), with "bash scripts/screenshot.sh einstellungen".
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
# The probe tells where the window's client area begins; the report needs the companion and the
# two helpers that fill its data folder and store its list.
targets=(orvelle-abgleich scrambled_value_writer report_sample_data)
[ "${1:-}" = bericht ] || [ "${1:-}" = einstellungen ] || targets+=(orvelle e2e_probe)
"$ROOT/scripts/build.sh" --target "${targets[@]}"
# A prefix of its own: the sample watch list below must not replace the user's list.
. "$ROOT/scripts/wine_env.sh" shots
# Sets the screen's dpi of the prefix and starts a new Wine session, which reads it (Windows'
# "LogPixels": 96 is 100 %, 120 is 125 %, 144 is 150 %).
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

. "$ROOT/scripts/sample_watch_list.sh"
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v TrackList /t REG_SZ \
  /d "$(orvelle_sample_watch_list)" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v ProxyName0 /t REG_SZ /d proxy.example.net /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Tamsel Software\Orvelle' /v ProxyPort0 /t REG_SZ /d 3128 /f >/dev/null 2>&1

# Starts Orvelle at the given dpi and photographs the watch-list page, the options page and the
# About dialog into NAME-SUFFIX.png. Clicks are placed in 96-dpi pixels of the client area and
# scaled to the dpi; the probe tells where the client area begins.
take_set() {
  local dpi=$1 suffix=$2 win=""
  set_dpi "$dpi"
  # Orvelle alone: its companion would start and check the sample list's addresses, which are
  # not on this machine.
  wine "$(orvelle_alone_exe)" >/dev/null 2>&1 &
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Orvelle$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "screenshot: the window did not appear" >&2; exit 1; }
  sleep 1.5
  import -window root "$OUT/tracker$suffix.png"
  CLIENT_X="" CLIENT_Y=""
  eval "$(wine "$BUILD_DIR/tests/e2e_probe.exe" window 2>/dev/null)"
  [ -n "${CLIENT_X:-}" ] || { echo "screenshot: the window could not be measured" >&2; exit 1; }
  # The window alone, for the README (docs/orvelle.png is a copy of the 100 % one).
  convert "$OUT/tracker$suffix.png" -crop "${W}x${H}+${X}+${Y}" +repage "$OUT/window$suffix.png"
  click_client() { xdotool mousemove $((CLIENT_X + $1 * dpi / 96)) $((CLIENT_Y + $2 * dpi / 96)) click 1; }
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

# The companion's report from a sample data folder (report_sample_data.exe writes it and the
# sample list; "/EINMAL" finds only the never-checked ftp entry due, so nothing is fetched),
# photographed by headless Chromium: at 100 % 1024 pixels wide, at 150 % the same pixels.
take_report() {
  local appdata data report profile
  appdata="$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')"
  data="$(winepath -u "$appdata" 2>/dev/null)/Tamsel Software/Orvelle/Abgleich"
  rm -rf "$data"
  mkdir -p "$data"
  wine "$BUILD_DIR/tests/report_sample_data.exe" "$(winepath -w "$data")" "$(winepath -w "$OUT/bericht-liste.txt")"
  wine "$BUILD_DIR/tests/scrambled_value_writer.exe" TrackList "$(winepath -w "$OUT/bericht-liste.txt")"
  # A mail account on a loopback port where nothing listens: the sample's alarm mail that waits
  # is tried again and fails once more, so the report shows what it says of an unsent mail.
  local key='HKCU\Software\Tamsel Software\Orvelle\Abgleich'
  wine reg add "$key" /v SmtpServer /d 127.0.0.1 /f >/dev/null 2>&1
  wine reg add "$key" /v SmtpPort /t REG_DWORD /d 9 /f >/dev/null 2>&1
  wine reg add "$key" /v MailFrom /d orvelle@example.net /f >/dev/null 2>&1
  wine reg add "$key" /v MailTo /d ich@example.net /f >/dev/null 2>&1
  ORVELLE_ABGLEICH_LOG="$(winepath -w "$OUT/bericht-meldungen.log")" wine "$BUILD_DIR/orvelle-abgleich.exe" /EINMAL >/dev/null 2>&1
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  report="$data/bericht.htm"
  [ -s "$report" ] || { echo "screenshot: the companion wrote no report" >&2; exit 1; }
  cp "$report" "$OUT/bericht.htm"
  for shot in "bericht 1024,1450 1" "bericht-150 683,1200 1.5"; do
    set -- $shot
    profile="$(mktemp -d)"
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars \
      --window-size="$2" --force-device-scale-factor="$3" --screenshot="$OUT/$1.png" "file://$OUT/bericht.htm" \
      >/dev/null 2>&1
    rm -rf "$profile"
  done
}

# The companion's settings window with sample values, cropped to the window.
take_settings() {
  local dpi=$1 suffix=$2 key='HKCU\Software\Tamsel Software\Orvelle\Abgleich' win="" geometry
  set_dpi "$dpi"
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  wine reg add "$key" /v SmtpServer /d smtp.example.net /f >/dev/null 2>&1
  wine reg add "$key" /v SmtpUser /d jörg.müller /f >/dev/null 2>&1
  wine reg add "$key" /v MailFrom /d orvelle@example.net /f >/dev/null 2>&1
  wine reg add "$key" /v MailTo /d "jörg@example.net; büro@example.net" /f >/dev/null 2>&1
  wine reg add "$key" /v PushAddresses /t REG_MULTI_SZ /d 'https://push.example.net/orvelle\0https://hooks.example.net/alarm' /f >/dev/null 2>&1
  wine "$BUILD_DIR/orvelle-abgleich.exe" /EINSTELLUNGEN >/dev/null 2>&1 &
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Orvelle-Abgleich – Einstellungen$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "screenshot: the settings window did not appear" >&2; exit 1; }
  sleep 1.5
  import -window root "$OUT/einstellungen-screen$suffix.png"
  geometry="$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}')"
  convert "$OUT/einstellungen-screen$suffix.png" -crop "$geometry" +repage "$OUT/einstellungen$suffix.png"
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

if [ "${1:-}" = einstellungen ]; then
  take_settings 96 ""
  take_settings 120 "-125"
  take_settings 144 "-150"
  echo "the companion's settings window: $OUT/einstellungen.png, at 125 % and 150 %: $OUT/einstellungen-125.png $OUT/einstellungen-150.png"
  exit 0
fi
if [ "${1:-}" != bericht ]; then
  take_set 96 ""
  take_settings 96 ""
  take_settings 144 "-150"
  take_set 144 "-150"
  echo "screenshots in $OUT: tracker.png optionen.png info.png, at 150 %: tracker-150.png optionen-150.png info-150.png"
fi
take_report
echo "the companion's report: $OUT/bericht.png, at 150 %: $OUT/bericht-150.png"
