# Sourced as `. wine_env.sh ROLE`: Wine kept quiet and repeatable, with the regional settings of
# locale_env.sh, in one of the project's Wine prefixes inside the build folder (never ~/.wine, nor
# a WINEPREFIX inherited from the caller). Needs BUILD_DIR set. The roles:
#   run    build/wineprefix: the user's, where run.sh starts Orvelle; kept between runs and
#          touched by nothing else.
#   tests  build/wineprefix-tests: owned by test.sh, bench.sh and the end-to-end tests, which
#          fill and clear it as they like.
#   shots  build/shots-prefix: screenshot.sh's, with its sample watch list.
# Each prefix has its own wineserver, so stopping one's programs never touches the others'.
case "${1:-}" in
  run) export WINEPREFIX="$BUILD_DIR/wineprefix" ;;
  tests) export WINEPREFIX="$BUILD_DIR/wineprefix-tests" ;;
  shots) export WINEPREFIX="$BUILD_DIR/shots-prefix" ;;
  *) echo "wine_env.sh: unknown prefix role \"${1:-}\" (run, tests or shots)" >&2; return 1 ;;
esac
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
. "$(dirname "${BASH_SOURCE[0]}")/locale_env.sh"
# Wine takes its regional settings from the locale at each program's start, and when the prefix's
# HKCU\Control Panel\International was written under another locale, Wine rewrites it to the
# current one: a prefix created under another locale follows without help.
orvelle_use_locale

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

# Starts Xvfb on a free display unless DISPLAY already works; sets ORVELLE_XVFB_PID. Xvfb picks
# the display number itself and reports it when it is ready: two scripts starting at the same time
# never end up on one display.
# A copy of orvelle.exe with its help pages in a folder of its own (build/orvelle-alone), without
# the companion beside it: the written system alone, which starts no companion and so never
# checks a page. Prints the copy's path.
orvelle_alone_exe() {
  local alone="$BUILD_DIR/orvelle-alone"
  mkdir -p "$alone"
  cp "$BUILD_DIR/orvelle.exe" "$alone/orvelle.exe"
  if [ -d "$BUILD_DIR/hilfe" ]; then rm -rf "$alone/hilfe"; cp -r "$BUILD_DIR/hilfe" "$alone/hilfe"; fi
  printf '%s\n' "$alone/orvelle.exe"
}

orvelle_start_xvfb() {
  ORVELLE_XVFB_PID=""
  if [ -n "${DISPLAY:-}" ] && [ -z "${ORVELLE_FORCE_XVFB:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local number
  number="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  ORVELLE_XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '\n' <"$number")"
  rm -f "$number"
  if [ "$DISPLAY" != ":" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  echo "Xvfb did not start" >&2
  return 1
}
