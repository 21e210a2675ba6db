# Sourced by the companion's benches, with HERE set to this folder and a name for their temporary
# folder: TMP, with Orvelle's settings and the companion's data folder set aside in it
# (prefix_state.sh) and put back on exit, when every process whose pid the bench added to PIDS
# is stopped too; the notices log in TMP; bench servers on loopback; the prefix's wine server.
TMP="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
. "$HERE/prefix_state.sh"
PIDS=()
restore() {
  set +e
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  put_back_prefix_state
}
trap restore EXIT
keep_prefix_state
export ORVELLE_ABGLEICH_LOG="$(winepath -w "$TMP/notices.log")"

# bench_server.py serving FOLDER on COUNT addresses from FIRST (and pages of BIG bytes at /gross
# when given): start_bench_server FOLDER FIRST COUNT [BIG]. Sets SERVER (its pid) and PORT.
start_bench_server() {
  mkdir -p "$1"
  python3 "$HERE/bench_server.py" "$@" >/dev/null 2>&1 &
  SERVER=$!
  PIDS+=("$SERVER")
  for _ in $(seq 300); do [ -s "$1/port" ] && break; sleep 0.1; done
  PORT="$(cat "$1/port")"
}

# The session's wine server: the one whose WINEPREFIX is ours (other prefixes have their own).
wineserver_pid() {
  local pid
  for pid in $(pgrep wineserver || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "$pid"; return 0; }
  done
  return 1
}
