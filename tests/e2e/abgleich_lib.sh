# Shared functions of the companion's end-to-end scripts (abgleich_*_e2e.sh): a local web server
# of the test's own on loopback addresses, the watch list stored as Orvelle stores it, runs of
# orvelle-abgleich.exe with the test hook ORVELLE_ABGLEICH_LOG (notifications, browser and report
# opens go to a log file instead of the screen), and a look into the companion's database.
# Needs, besides e2e_lib.sh's environment, ORVELLE_ABGLEICH_EXE and ORVELLE_SCRAMBLED_VALUE_WRITER.
. "$(dirname "$0")/e2e_lib.sh"

# Nothing of the machine's own proxy set-up may reach Wine: the tests choose the proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ftp_proxy no_proxy NO_PROXY all_proxy ALL_PROXY

abgleich_cleanup() {
  [ -n "${ABGLEICH_SERVER_PID:-}" ] && kill "$ABGLEICH_SERVER_PID" 2>/dev/null
  abgleich_kill
  [ -n "${ABGLEICH_DATA:-}" ] && rm -rf "$ABGLEICH_DATA"
  e2e_wine reg delete "$E2E_RUN_KEY" /v Orvelle-Abgleich /f || true
}

# e2e_setup, then a clean data folder, the log file and a server folder (ABGLEICH_WWW).
abgleich_setup() {
  local var
  for var in ORVELLE_ABGLEICH_EXE ORVELLE_SCRAMBLED_VALUE_WRITER; do
    [ -n "${!var:-}" ] || { echo "FAIL $E2E_NAME: $var is not set (run through scripts/test.sh)" >&2; exit 1; }
  done
  e2e_setup
  E2E_TRAY_TIP="Orvelle-Abgleich"
  E2E_CLEANUPS+=(abgleich_cleanup)
  local local_appdata
  local_appdata="$(wine cmd /c echo %LOCALAPPDATA% 2>>"$E2E_LOG" | tr -d '\r')"
  ABGLEICH_DATA="$(winepath -u "$local_appdata" 2>>"$E2E_LOG")/Tamsel Software/Orvelle/Abgleich"
  rm -rf "$ABGLEICH_DATA"
  ABGLEICH_LOG="$E2E_TMP/abgleich.log"
  : >"$ABGLEICH_LOG"
  ABGLEICH_WWW="$E2E_TMP/www"
  mkdir -p "$ABGLEICH_WWW"
  abgleich_kill
}

# Starts the server on the given addresses (127.0.0.1 when none); sets ABGLEICH_PORT.
abgleich_start_server() {
  python3 "$(dirname "$0")/abgleich_server.py" "$ABGLEICH_WWW" "$@" >>"$E2E_LOG" 2>&1 &
  ABGLEICH_SERVER_PID=$!
  e2e_wait_until 10 test -s "$ABGLEICH_WWW/port" || e2e_fail "the test's web server did not start"
  ABGLEICH_PORT="$(cat "$ABGLEICH_WWW/port")"
}

# The page /<name> of the server.
abgleich_page() { printf '%s' "$2" >"$ABGLEICH_WWW/$1.html"; }
abgleich_fail_page() { echo "$2" >"$ABGLEICH_WWW/$1.status"; }
abgleich_heal_page() { rm -f "$ABGLEICH_WWW/$1.status"; }

# Stores the watch list: one argument per entry, "name<TAB>address<TAB>interval<TAB>alarm type<TAB>threshold".
abgleich_store_list() {
  printf '%s\n' "$@" >"$E2E_TMP/list.txt"
  e2e_wine "$ORVELLE_SCRAMBLED_VALUE_WRITER" TrackList "$(winepath -w "$E2E_TMP/list.txt")" ||
    e2e_fail "could not store the watch list"
}

# Runs orvelle-abgleich.exe with the arguments and waits for it; its exit code is returned.
abgleich_run() {
  local status=0
  ORVELLE_ABGLEICH_LOG="$(winepath -w "$ABGLEICH_LOG" 2>>"$E2E_LOG")" wine "$ORVELLE_ABGLEICH_EXE" "$@" >>"$E2E_LOG" 2>&1 || status=$?
  return "$status"
}

# Starts it in the background (no arguments: the notification-area instance).
abgleich_start() {
  ORVELLE_ABGLEICH_LOG="$(winepath -w "$ABGLEICH_LOG" 2>>"$E2E_LOG")" wine "$ORVELLE_ABGLEICH_EXE" "$@" >>"$E2E_LOG" 2>&1 &
}

# The icon's menu items, as offsets from the menu's top edge in pixels (Wine's menus at 96 dpi:
# 17 pixels an item, 9 a separator).
ABGLEICH_MENU_CHECK_NOW=12
ABGLEICH_MENU_SHOW_REPORT=29
ABGLEICH_MENU_MARK_SEEN=46
ABGLEICH_MENU_START_WITH_WINDOWS=72
ABGLEICH_MENU_SETTINGS=89
ABGLEICH_MENU_QUIT=115

abgleich_menu_window() { xdotool search --onlyvisible --class 'orvelle-abgleich' 2>/dev/null | head -n 1; }
abgleich_menu_open() { [ -n "$(abgleich_menu_window)" ]; }
abgleich_menu_closed() { [ -z "$(abgleich_menu_window)" ]; }
# Chooses the item at the offset in the menu of the running instance's icon.
abgleich_choose() {
  local window left top
  e2e_click_tray_icon 3
  e2e_wait_until 5 abgleich_menu_open || e2e_fail "no menu on a right click on the icon"
  window="$(abgleich_menu_window)"
  read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
  # A menu just mapped may not track the mouse yet, most of all on a busy machine: a click then
  # goes nowhere and the menu stays open. So the pointer rests on the item before the click (the
  # menu selects the item it is over), and a menu still open gets a second click.
  local x=$((left + 40)) y=$((top + $1))
  sleep 0.3
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click 1
  if ! e2e_wait_until 3 abgleich_menu_closed; then
    xdotool mousemove "$x" "$y" click 1
    e2e_wait_until 5 abgleich_menu_closed || e2e_fail "the menu stayed open"
  fi
}

# Linux ids of this prefix's orvelle-abgleich processes.
abgleich_pids() {
  local pid program
  for pid in $(pgrep -f 'orvelle-abgleich\.exe' || true); do
    program="$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)" || continue
    case "${program,,}" in *orvelle-abgleich.exe) ;; *) continue ;; esac
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}
abgleich_gone() { [ -z "$(abgleich_pids)" ]; }
abgleich_kill() {
  [ -n "$(abgleich_pids)" ] || return 0
  e2e_wine taskkill /f /im orvelle-abgleich.exe || true
  e2e_wait_until 10 abgleich_gone || echo "$E2E_NAME: orvelle-abgleich.exe did not end" >&2
}

# The page's key at the address, as the program names it (FNV-1a 64 of the UTF-8 address, in
# hex): the key of its rows in the database, and the name its folder had in the old data folders.
abgleich_key() {
  python3 -c '
import sys
h = 0xcbf29ce484222325
for b in sys.argv[1].encode():
    h = ((h ^ b) * 0x100000001b3) & 0xffffffffffffffff
print("%016x" % h)' "$1"
}
# The old data folder of the page at the address (for the import of an earlier version's data).
abgleich_folder() { echo "$ABGLEICH_DATA/$(abgleich_key "$1")"; }

# The companion's database, and a query on it (python3's sqlite3, waiting up to 10 s for a
# writer). Prints each row's columns separated by TABs; nothing when the database is not there.
abgleich_db() { echo "$ABGLEICH_DATA/abgleich.sqlite"; }
abgleich_sql() {
  [ -f "$(abgleich_db)" ] || return 0
  python3 - "$(abgleich_db)" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=10)
for row in db.execute(sys.argv[2], sys.argv[3:]):
    print("\t".join("" if v is None else str(v) for v in row))
db.commit()
PY
}

# A value of a page's state, by the names its state file had ("end" is 1 when the page has a
# row, "pending" one line per stored notice: kind, browser, title, message).
abgleich_state() {
  local key
  key="$(abgleich_key "$1")"
  case "$2" in
    end) abgleich_sql "SELECT 1 FROM pages WHERE key = ?" "$key" ;;
    pending) abgleich_sql "SELECT kind, open_browser, title, message FROM notices WHERE page = ? ORDER BY rowid" "$key" ;;
    failures) abgleich_sql "SELECT failures_in_row FROM pages WHERE key = ?" "$key" ;;
    *) abgleich_sql "SELECT $2 FROM pages WHERE key = ?" "$key" ;;
  esac
}
# A page's stored text, fetched or seen, written to the file exactly (UTF-8); fails when none.
abgleich_text_to() {
  [ -f "$(abgleich_db)" ] || return 1
  python3 - "$(abgleich_db)" "$(abgleich_key "$1")" "$2" "$3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], timeout=10)
row = db.execute("SELECT text FROM texts WHERE page = ? AND kind = ?", sys.argv[2:4]).fetchone()
if row is None:
    sys.exit(1)
open(sys.argv[4], "wb").write(row[0].encode("utf-8", "surrogatepass"))
PY
}
# The text itself (without a last line break, as $(...) reads it); nothing when there is none.
abgleich_text() {
  if abgleich_text_to "$1" "$2" "$E2E_TMP/text.out"; then cat "$E2E_TMP/text.out"; fi
}

# How many lines of the log begin with the text.
abgleich_logged() { grep -c "^$1" "$ABGLEICH_LOG" || true; }
# Whether exactly COUNT log lines begin with TEXT, asked afresh at every call (for e2e_wait_until).
abgleich_logged_times() { [ "$(abgleich_logged "$1")" = "$2" ]; }

abgleich_expect_logged() {
  local count
  count="$(abgleich_logged "$1")"
  [ "$count" = "$2" ] || { echo "--- log ---" >&2; cat "$ABGLEICH_LOG" >&2; e2e_fail "$3: expected $2 log lines beginning [$1], found $count"; }
}

# Words for a page: count words "<prefix>1 <prefix>2 ...", each 8 characters.
abgleich_words() {
  local i
  for ((i = 1; i <= $2; i++)); do printf '%s%05d ' "$1" "$i"; done
}
