#!/usr/bin/env bash
# Sets up, builds and starts Orvelle under Wine in Wine's virtual desktop.
# On a working DISPLAY the window appears there; without one, Orvelle runs on a private Xvfb and a
# screenshot is written to build/orvelle-screen.png after a few seconds.
# Orvelle only starts when it finds wget.exe, libeay32.dll and ssleay32.dll: pass
#   --wget-folder DIR   a folder holding these three files (it is put on Orvelle's PATH).
# Without it, empty placeholder files of those names are placed in the prefix's Windows folder
# so the window can be explored; Orvelle only looks for the files, it never runs them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
WGET_DIR=""
ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --wget-folder) WGET_DIR="$2"; shift 2 ;;
    *) ARGS+=("$1"); shift ;;
  esac
done
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh" --target orvelle
. "$ROOT/scripts/wine_env.sh"
orvelle_start_xvfb
cleanup() {
  [ -n "${ORVELLE_XVFB_PID:-}" ] && { wineserver -k >/dev/null 2>&1 || true; kill "$ORVELLE_XVFB_PID" 2>/dev/null || true; }
}
trap cleanup EXIT
orvelle_prefix_init
wine cmd /c exit >/dev/null 2>&1 || true

if [ -n "$WGET_DIR" ]; then
  export WINEPATH="$(winepath -w "$WGET_DIR" 2>/dev/null)"
else
  WINDIR="$WINEPREFIX/drive_c/windows"
  for f in wget.exe libeay32.dll ssleay32.dll; do
    [ -e "$WINDIR/$f" ] || : > "$WINDIR/$f"
  done
  echo "run: no --wget-folder given: placed empty placeholder files wget.exe, libeay32.dll and"
  echo "run: ssleay32.dll in $WINDIR so that Orvelle starts. Orvelle only looks for these files."
fi

if [ -n "${ORVELLE_XVFB_PID:-}" ]; then
  wine "$BUILD_DIR/orvelle.exe" "${ARGS[@]}" &
  sleep "${ORVELLE_SHOT_DELAY:-6}"
  import -window root "$BUILD_DIR/orvelle-screen.png"
  echo "run: no display: Orvelle ran on a private Xvfb; screenshot in $BUILD_DIR/orvelle-screen.png"
else
  wine "$BUILD_DIR/orvelle.exe" "${ARGS[@]}"
fi
