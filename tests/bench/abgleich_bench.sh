#!/usr/bin/env bash
# What orvelle-abgleich.exe costs, with a watch list of 100 entries on a local web server of its
# own: the time of one /JETZT pass over 100 unchanged pages (each answered 304), and, idle in the
# background, its CPU time and resident memory beside orvelle.exe's (started with /AUTOSTART on
# the same list). Prints figures; checks nothing. Runs in scripts/bench.sh's session (WINEPREFIX,
# DISPLAY, a running wineserver) with BUILD_DIR set. Orvelle's settings and the companion's data
# folder in the prefix are put back as they were.
#
# The pages lie on 100 loopback addresses, one each, because the companion keeps two seconds
# between requests to one host: 100 pages of one host take at least 198 s by that rule alone.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ABGLEICH="$BUILD_DIR/orvelle-abgleich.exe"
ORVELLE="$BUILD_DIR/orvelle.exe"
WRITER="$BUILD_DIR/tests/scrambled_value_writer.exe"
PAGES=100
# Long enough for one tick of the minute timer (its check of what is due: nothing is).
IDLE_SECONDS=${ABGLEICH_BENCH_IDLE_SECONDS:-65}
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY

TMP="$(mktemp -d "${TMPDIR:-/tmp}/abgleich-bench.XXXXXX")"
KEY='HKCU\Software\Tamsel Software\Orvelle'
DATA="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")/Tamsel Software/Orvelle/Abgleich"
SERVER_PID=""
PIDS=()

restore() {
  set +e
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null
  wine reg delete "$KEY" /f >/dev/null 2>&1
  [ -s "$TMP/settings.reg" ] && wine regedit /S "$(winepath -w "$TMP/settings.reg")" >/dev/null 2>&1
  rm -rf "$DATA"
  [ -d "$TMP/data" ] && mv "$TMP/data" "$DATA"
  rm -rf "$TMP"
}
trap restore EXIT
wine reg export "$KEY" "$(winepath -w "$TMP/settings.reg")" >/dev/null 2>&1 || true
[ -d "$DATA" ] && mv "$DATA" "$TMP/data"

# The server and the list.
mkdir -p "$TMP/www"
addresses=()
for ((i = 1; i <= PAGES; i++)); do
  addresses+=("127.0.1.$i")
  words=""
  for ((w = 1; w <= 300; w++)); do words+="wort$w-$i "; done
  printf '<html><body><h1>Seite %d</h1><p>%s</p></body></html>' "$i" "$words" >"$TMP/www/p$i.html"
done
python3 "$HERE/../e2e/abgleich_server.py" "$TMP/www" "${addresses[@]}" >/dev/null 2>&1 &
SERVER_PID=$!
for _ in $(seq 100); do [ -s "$TMP/www/port" ] && break; sleep 0.1; done
PORT="$(cat "$TMP/www/port")"
for ((i = 1; i <= PAGES; i++)); do printf 'Seite %03d\thttp://127.0.1.%d:%s/p%d\t1\t0\t1\n' "$i" "$i" "$PORT" "$i"; done >"$TMP/list.txt"
wine "$WRITER" TrackList "$(winepath -w "$TMP/list.txt")"
export ORVELLE_ABGLEICH_LOG="$(winepath -w "$TMP/notices.log")"

seconds() { date +%s.%N; }
pass() {
  local start end
  start=$(seconds)
  wine "$ABGLEICH" /JETZT
  end=$(seconds)
  awk -v a="$start" -v b="$end" 'BEGIN {print b - a}'
}
printf '/JETZT, %d pages fetched the first time:  %6.2f s\n' "$PAGES" "$(pass)"
printf '/JETZT, %d unchanged pages (304):         %6.2f s\n' "$PAGES" "$(pass)"
echo "  requests answered 304: $(grep -c 'status=304' "$TMP/www/requests.log")"

# Idle in the background: CPU time (user + system, in clock ticks) and resident memory of the
# Wine process of each program, over the same interval.
# The process of this prefix only: other Wine prefixes on the machine may run the same programs.
linux_pid() {
  local pid program
  for pid in $(pgrep -f "$1" || true); do
    program="$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)" || continue
    case "${program,,}" in *[/\\]"$1") ;; *) continue ;; esac
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "$pid"; return 0; }
  done
  return 1
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
measure() {
  local name=$1 pid before after
  pid="$(linux_pid "$name")" || { echo "$name did not start"; return 0; }
  sleep 5  # the start and the first due check (nothing is due) are not part of the figure
  before=$(cpu_ticks "$pid")
  sleep "$IDLE_SECONDS"
  after=$(cpu_ticks "$pid")
  awk -v name="$name" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$IDLE_SECONDS" -v rss="$(rss_mib "$pid")" \
    'BEGIN {printf "%-22s idle %ds: CPU %5.2f s (%.2f %%), resident %s MiB\n", name, s, t / hz, 100 * t / hz / s, rss}'
}

wine "$ABGLEICH" >/dev/null 2>&1 &
PIDS+=($!)
sleep 2
measure orvelle-abgleich.exe
wine taskkill /f /im orvelle-abgleich.exe >/dev/null 2>&1 || true

# Orvelle looks for its download tool at start; empty placeholders are enough, it never runs them.
mkdir -p "$TMP/wget"
: >"$TMP/wget/wget.exe"; : >"$TMP/wget/libeay32.dll"; : >"$TMP/wget/ssleay32.dll"
WINEPATH="$(winepath -w "$TMP/wget")" wine "$ORVELLE" /AUTOSTART >/dev/null 2>&1 &
PIDS+=($!)
sleep 2
measure orvelle.exe
wine taskkill /f /im orvelle.exe >/dev/null 2>&1 || true
