#!/usr/bin/env bash
# Sets up, builds and starts Orvelle under Wine in Wine's virtual desktop, in the user's Wine prefix
# build/wineprefix (kept between runs; the tests have a prefix of their own), with German regional
# settings (another locale with ORVELLE_LOCALE, e.g. ORVELLE_LOCALE=en_US.UTF-8).
# On a working DISPLAY the window appears there; without one, Orvelle runs on a private Xvfb and a
# screenshot is written to build/orvelle-screen.png once its window is up (or after some seconds
# without one, as with /AUTOSTART); the run fails when Orvelle ended before that.
# Orvelle starts with its companion orvelle-abgleich.exe beside it, which is built too: the
# companion is the product's download tool and checks the watched pages in the background.
#   --ohne-abgleich     runs a copy of orvelle.exe alone (build/orvelle-alone), as the written
#                       system without its companion: it then asks for wget.exe, libeay32.dll
#                       and ssleay32.dll at start;
#   --wget-folder DIR   a folder holding these three files (put on Orvelle's PATH); without it,
#                       empty placeholder files of those names are placed in the prefix's Windows
#                       folder for a copy alone, which only looks for them and never runs them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
WGET_DIR=""
ALONE=""
ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --wget-folder) WGET_DIR="$2"; shift 2 ;;
    --ohne-abgleich) ALONE=1; shift ;;
    *) ARGS+=("$1"); shift ;;
  esac
done
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh" --target orvelle orvelle-abgleich
. "$ROOT/scripts/wine_env.sh" run
orvelle_start_xvfb
cleanup() {
  [ -n "${ORVELLE_XVFB_PID:-}" ] && { wineserver -k >/dev/null 2>&1 || true; kill "$ORVELLE_XVFB_PID" 2>/dev/null || true; }
}
trap cleanup EXIT
orvelle_prefix_init
wine cmd /c exit >/dev/null 2>&1 || true

ORVELLE_EXE="$BUILD_DIR/orvelle.exe"
if [ -n "$ALONE" ]; then ORVELLE_EXE="$(orvelle_alone_exe)"; fi
if [ -n "$WGET_DIR" ]; then
  export WINEPATH="$(winepath -w "$WGET_DIR" 2>/dev/null)"
elif [ -n "$ALONE" ]; then
  WINDIR="$WINEPREFIX/drive_c/windows"
  for f in wget.exe libeay32.dll ssleay32.dll; do
    [ -e "$WINDIR/$f" ] || : > "$WINDIR/$f"
  done
  echo "run: no --wget-folder given: placed empty placeholder files wget.exe, libeay32.dll and"
  echo "run: ssleay32.dll in $WINDIR so that Orvelle starts. Orvelle only looks for these files."
fi

if [ -z "${ORVELLE_XVFB_PID:-}" ]; then
  exec wine "$ORVELLE_EXE" "${ARGS[@]}"
fi
wine "$ORVELLE_EXE" "${ARGS[@]}" &
orvelle=$!
shown() { [ -n "$(xdotool search --onlyvisible --name '^Orvelle$' 2>/dev/null)" ]; }
for _ in $(seq 150); do
  shown && break
  kill -0 "$orvelle" 2>/dev/null || break
  sleep 0.1
done
sleep 2  # for the window to be painted
if ! kill -0 "$orvelle" 2>/dev/null; then
  status=0; wait "$orvelle" || status=$?
  echo "run: Orvelle ended on its own (exit status $status) before the screenshot" >&2
  exit 1
fi
import -window root "$BUILD_DIR/orvelle-screen.png"
echo "run: no display: Orvelle ran on a private Xvfb; screenshot in $BUILD_DIR/orvelle-screen.png"
