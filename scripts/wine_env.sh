# Sourced: a Wine prefix of the project's own inside the build folder, kept quiet and repeatable.
# Needs BUILD_DIR set.
export WINEPREFIX="${WINEPREFIX:-$BUILD_DIR/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8

# Creates the prefix once: Wine's crash dialog off, one shared virtual desktop for every program
# of the prefix (title bars, taskbar and tray drawn by Wine itself), and .htm/.html pages opened
# through winebrowser, so help pages reach the Linux browser.
orvelle_prefix_init() {
  if [ ! -f "$WINEPREFIX/.orvelle-ready" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    local reg="$WINEPREFIX/orvelle-setup.reg"
    cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CLASSES_ROOT\.htm]
@="htmlfile"

[HKEY_CLASSES_ROOT\.html]
@="htmlfile"

[HKEY_CLASSES_ROOT\htmlfile\shell\open\command]
@="C:\\windows\\system32\\winebrowser.exe \"%1\""
REG
    wine regedit /S "$reg" >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.orvelle-ready"
  fi
  # Debian's Wine does not find the fonts it ships (Tahoma, Marlett for the caption buttons, MS
  # Sans Serif); in the prefix's Fonts folder it does. Outside the once-only block, so that older
  # prefixes get them too.
  cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
}

# A whole session for tests and benchmarks: a private Xvfb, the prefix, one persistent
# wineserver, Wine's own services started with their output away from the caller's pipes (they
# would inherit them, and ctest would wait for the end of a test's output forever), and a trap
# that stops all of it when the calling script ends, on failure too.
orvelle_stop_session() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${ORVELLE_XVFB_PID:-}" ] && kill "$ORVELLE_XVFB_PID" >/dev/null 2>&1 || true
}
orvelle_start_session() {
  trap orvelle_stop_session EXIT
  ORVELLE_FORCE_XVFB=1 orvelle_start_xvfb
  orvelle_prefix_init
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 || true
}

# Starts Xvfb on a free display unless DISPLAY already works; sets ORVELLE_XVFB_PID.
orvelle_start_xvfb() {
  ORVELLE_XVFB_PID=""
  if [ -n "${DISPLAY:-}" ] && [ -z "${ORVELLE_FORCE_XVFB:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n=91
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  ORVELLE_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  return 1
}
