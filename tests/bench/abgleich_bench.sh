#!/usr/bin/env bash
# What orvelle-abgleich.exe costs, side by side with urlwatch (Debian's package, installed here
# when missing: a yardstick, never a dependency of the product) over the same generated pages,
# served on loopback by tests/bench/bench_server.py, each page on its own 127.x address unless
# said otherwise. Both tools' first pass is not timed; then unchanged passes (every answer a 304)
# take turns. Then the size of the companion's data after many passes in which a word changes on a
# share of the pages. Prints figures as it goes and at the end a table of each figure, its target
# and whether it was met; checks nothing, and fails only when a run breaks. Runs in
# scripts/bench.sh's session (WINEPREFIX, DISPLAY, a running wineserver) with BUILD_DIR set;
# Orvelle's settings and the companion's data folder in the prefix are put back as they were.
#
# Peak memory is the peak resident set (VmHWM) of the process, as /usr/bin/time reports it: for
# the companion the Wine process that runs orvelle-abgleich.exe (its working set, as Windows
# would say), for urlwatch its Python process. CPU time is user plus system time of the process;
# for the companion the wine server's CPU time over the pass is added, since under Wine much of
# the work of files, sockets and synchronisation is done there, not in the process.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ABGLEICH="$BUILD_DIR/orvelle-abgleich.exe"
ORVELLE="$BUILD_DIR/orvelle.exe"
WRITER="$BUILD_DIR/tests/scrambled_value_writer.exe"
PAGES=${ABGLEICH_BENCH_PAGES:-1000}
ROUNDS=${ABGLEICH_BENCH_ROUNDS:-3}
# Long enough for one tick of the minute timer (its check of what is due: nothing is).
IDLE_SECONDS=${ABGLEICH_BENCH_IDLE_SECONDS:-65}
# The data on disk: passes over PAGES pages, a word changing on DATA_SHARE percent of them each pass.
DATA_PASSES=${ABGLEICH_BENCH_DATA_PASSES:-30}
DATA_SHARE=${ABGLEICH_BENCH_DATA_SHARE:-10}
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY
# Figures with a decimal point whatever the session's locale (Wine's German one would read "8.61"
# as 8 and print "8,61"); Wine keeps its own through the prefix's settings.
awk() { LC_ALL=C command awk "$@"; }
printf() { LC_ALL=C command printf "$@"; }
sort() { LC_ALL=C command sort "$@"; }

if ! command -v urlwatch >/dev/null; then
  echo "installing Debian's urlwatch for the comparison"
  if [ "$(id -u)" = 0 ]; then SUDO=(); else SUDO=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -q urlwatch >/dev/null
fi

. "$HERE/bench_run.sh" abgleich-bench
SERVERS=()

# A server on COUNT addresses from FIRST; sets PORT.
start_server() {
  start_bench_server "$TMP/www-$1" "$1" "$2"
  SERVERS+=("$SERVER")
}

# A list of COUNT pages on the server at FIRST: page i on address FIRST + i / SHARE.
# Writes Orvelle's stored list and urlwatch's urls file NAME.yaml.
make_list() {
  local name=$1 first=$2 port=$3 count=$4 share=${5:-1}
  python3 - "$first" "$port" "$count" "$share" "$TMP/$name.txt" "$TMP/$name.yaml" <<'PY'
import ipaddress, sys
first, port, count, share = ipaddress.IPv4Address(sys.argv[1]), sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
with open(sys.argv[5], "w") as orvelle, open(sys.argv[6], "w") as urls:
    for i in range(count):
        url = "http://%s:%s/p%d" % (first + i // share, port, i)
        orvelle.write("Seite %04d\t%s\t1\t0\t1\n" % (i, url))
        urls.write("%sname: Seite %04d\nurl: %s\n" % ("---\n" if i else "", i, url))
PY
}
use_list() { wine "$WRITER" TrackList "$(winepath -w "$TMP/$1.txt")"; rm -rf "$DATA"; }

# Seconds, peak resident MiB and CPU seconds (user + system) of one command: "seconds mib cpu".
measure() {
  /usr/bin/time -f '%e %M %U %S' -o "$TMP/time" "$@" >/dev/null 2>&1 || true
  # time writes the seconds in the session's locale: a decimal comma becomes a point.
  tr ',' '.' <"$TMP/time" | awk '{printf "%.2f %.1f %.2f\n", $1, $2 / 1024, $3 + $4}'
}
SERVER_PID="$(wineserver_pid)" || { echo "no wine server runs for $WINEPREFIX" >&2; exit 1; }
HZ="$(getconf CLK_TCK)"
server_ticks() { awk '{print $14 + $15}' "/proc/$SERVER_PID/stat"; }
# "seconds mib cpu server-cpu": the server's CPU seconds over the pass beside the companion's own.
companion_pass() {
  local before figures
  before=$(server_ticks)
  figures="$(measure wine "$ABGLEICH" /JETZT)"
  awk -v f="$figures" -v t=$(($(server_ticks) - before)) -v hz="$HZ" 'BEGIN {printf "%s %.2f\n", f, t / hz}'
}
urlwatch_pass() {
  measure urlwatch --urls "$TMP/$1.yaml" --config "$TMP/urlwatch.yaml" --cache "$TMP/$1.db" --hooks "$TMP/hooks.py"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The closing table: figure, value, target, met or missed.
: >"$TMP/table"
figure() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >>"$TMP/table"; }
# A figure with an upper bound: NAME VALUE BOUND [UNIT].
bounded() {
  local met
  awk -v v="$2" -v b="$3" 'BEGIN {exit !(v <= b)}' && met=met || met=MISSED
  figure "$1" "$2${4:+ $4}" "≤ $3${4:+ $4}" "$met"
}
print_table() {
  echo
  echo "Figures (a target is an aim, not a check):"
  PYTHONIOENCODING=utf-8 python3 - "$TMP/table" <<'PY'
import sys
rows = [("figure", "value", "target", "met")] + [tuple(line.rstrip("\n").split("\t")) for line in open(sys.argv[1], encoding="utf-8")]
widths = [max(len(row[i]) for row in rows) for i in range(4)]
for n, row in enumerate(rows):
    print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    if n == 0:
        print("  ".join("-" * width for width in widths))
PY
}

# urlwatch's own defaults, its report to the terminal off.
: >"$TMP/hooks.py"
urlwatch --urls "$TMP/none.yaml" --config "$TMP/urlwatch.yaml" --cache "$TMP/none.db" --list >/dev/null 2>&1 || true
python3 - "$TMP/urlwatch.yaml" <<'PY'
import sys, yaml
config = yaml.safe_load(open(sys.argv[1]))
config["report"]["stdout"]["enabled"] = False
yaml.safe_dump(config, open(sys.argv[1], "w"))
PY
workers="$(python3 -c 'import urlwatch.worker as w; print(w.MAX_WORKERS)' 2>/dev/null || echo '?')"

echo "companion: $(basename "$ABGLEICH"), up to 8 requests at once; urlwatch $(urlwatch --version 2>/dev/null | awk '{print $2}'), $workers threads"
echo

# --- PAGES unchanged pages, one host each, both tools, passes taking turns.
start_server 127.1.0.1 "$PAGES"
port=$PORT
make_list many 127.1.0.1 "$port" "$PAGES"
use_list many
read -r first_s first_mib _ < <(companion_pass)
read -r uw_first_s _ < <(urlwatch_pass many)
printf 'first pass over %d pages (not compared): companion %.2f s, urlwatch %.2f s\n' "$PAGES" "$first_s" "$uw_first_s"
echo "$first_mib" >"$TMP/all.mib"
: >"$TMP/c.s"; : >"$TMP/c.mib"; : >"$TMP/c.cpu"; : >"$TMP/u.s"; : >"$TMP/u.mib"; : >"$TMP/u.cpu"
for ((round = 1; round <= ROUNDS; round++)); do
  read -r s mib cpu server < <(companion_pass)
  echo "$s" >>"$TMP/c.s"; echo "$mib" >>"$TMP/c.mib"; echo "$cpu $server" | awk '{print $1 + $2}' >>"$TMP/c.cpu"
  read -r us umib ucpu < <(urlwatch_pass many)
  echo "$us" >>"$TMP/u.s"; echo "$umib" >>"$TMP/u.mib"; echo "$ucpu" >>"$TMP/u.cpu"
  printf '  unchanged pass %d: companion %6.2f s %6.1f MiB, CPU %5.2f s + wine server %5.2f s   urlwatch %6.2f s %6.1f MiB, CPU %5.2f s\n' \
    "$round" "$s" "$mib" "$cpu" "$server" "$us" "$umib" "$ucpu"
done
cat "$TMP/c.mib" >>"$TMP/all.mib"
c_s="$(median <"$TMP/c.s")"; u_s="$(median <"$TMP/u.s")"
c_cpu="$(median <"$TMP/c.cpu")"; u_cpu="$(median <"$TMP/u.cpu")"
peak_many="$(sort -n "$TMP/c.mib" | tail -n 1)"
kill -USR1 "${SERVERS[0]}"; sleep 0.5
echo "  answers over the run: $(cat "$TMP/www-127.1.0.1/counts" 2>/dev/null)"
# "n/a" when the second figure is nothing (a broken run of the yardstick): never met.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {print (b > 0 ? sprintf("%.2f", a / b) : "n/a")}'; }
wall_ratio="$(ratio "$c_s" "$u_s")"; cpu_ratio="$(ratio "$c_cpu" "$u_cpu")"
printf '%d unchanged pages, median: companion %.2f s, urlwatch %.2f s, ratio %s (target ≤ 0.5)\n' "$PAGES" "$c_s" "$u_s" "$wall_ratio"
printf '  CPU time, median: companion with the wine server %.2f s, urlwatch %.2f s, ratio %s (target ≤ 1.0)\n' \
  "$c_cpu" "$u_cpu" "$cpu_ratio"
bounded "$PAGES unchanged pages, companion / urlwatch, wall time" "$wall_ratio" 0.5
bounded "same, CPU time (the companion's with the wine server's)" "$cpu_ratio" 1.0

# --- Peak memory at 100 pages against PAGES pages.
make_list hundred 127.1.0.1 "$port" 100
use_list hundred
companion_pass >/dev/null
: >"$TMP/h.mib"
for ((round = 1; round <= ROUNDS; round++)); do read -r _ mib _ < <(companion_pass); echo "$mib" >>"$TMP/h.mib"; done
peak_hundred="$(sort -n "$TMP/h.mib" | tail -n 1)"
awk -v a="$peak_many" -v b="$peak_hundred" -v n="$PAGES" 'BEGIN {printf "peak resident set of unchanged passes: %d pages %.1f MiB, 100 pages %.1f MiB; ratio %.2f (target ≤ 1.3)\n", n, a, b, a / b}'
bounded "peak working set, unchanged passes, $PAGES pages / 100 pages" "$(ratio "$peak_many" "$peak_hundred")" 1.3

# --- 100 pages on 50 hosts (each two neighbours share one) against 100 hosts.
make_list shared 127.1.0.1 "$port" 100 2
use_list shared
companion_pass >/dev/null
: >"$TMP/sh.s"
for ((round = 1; round <= ROUNDS; round++)); do read -r s _ _ < <(companion_pass); echo "$s" >>"$TMP/sh.s"; done
use_list hundred
companion_pass >/dev/null
: >"$TMP/ho.s"
for ((round = 1; round <= ROUNDS; round++)); do read -r s _ _ < <(companion_pass); echo "$s" >>"$TMP/ho.s"; done
hosts_diff="$(awk -v a="$(median <"$TMP/sh.s")" -v b="$(median <"$TMP/ho.s")" 'BEGIN {printf "%.2f", a - b}')"
awk -v a="$(median <"$TMP/sh.s")" -v b="$(median <"$TMP/ho.s")" 'BEGIN {printf "100 pages, median: on 50 hosts %.2f s, on 100 hosts %.2f s, difference %.2f s (target ≤ 4)\n", a, b, a - b}'
bounded "100 pages on 50 hosts against 100 hosts, wall time difference" "$hosts_diff" 4 s

# --- The companion's data on disk: PAGES pages, after a first pass DATA_PASSES passes in each of
# which one word changes on DATA_SHARE percent of them (the same pages every time). The size is
# the data folder's whole, whatever files it holds (the report among them).
use_list many
read -r _ mib _ < <(companion_pass); echo "$mib" >>"$TMP/all.mib"
kill -USR1 "${SERVERS[0]}"  # the counts start afresh
for ((pass = 1; pass <= DATA_PASSES; pass++)); do
  echo "$DATA_SHARE $pass" >"$TMP/www-127.1.0.1/wechsel"
  read -r _ mib _ < <(companion_pass); echo "$mib" >>"$TMP/all.mib"
done
rm -f "$TMP/www-127.1.0.1/wechsel"
kill -USR1 "${SERVERS[0]}"; sleep 0.5
data_bytes="$(du -sb "$DATA" | cut -f1)"; data_kib="$(du -sk "$DATA" | cut -f1)"
data_files="$(find "$DATA" -type f | wc -l)"; report_bytes="$(stat -c %s "$DATA/bericht.htm" 2>/dev/null || echo 0)"
data_size="$(awk -v b="$data_bytes" 'BEGIN {printf "%.1f MiB", b / 1048576}')"
awk -v b="$data_bytes" -v k="$data_kib" -v f="$data_files" -v r="$report_bytes" -v n="$PAGES" -v p="$DATA_PASSES" -v c="$DATA_SHARE" \
  'BEGIN {printf "data on disk, %d pages after %d passes changing a word on %d %% of them: %.1f MiB (%.1f MiB allocated) in %d files, the report %.1f MiB of it\n", n, p, c, b / 1048576, k / 1024, f, r / 1048576}'
# Each changed page is answered in full (200), the others with a 304.
echo "  answers over these passes: $(cat "$TMP/www-127.1.0.1/counts" 2>/dev/null), pages changed: $((PAGES * DATA_SHARE / 100)) per pass"
figure "data on disk, $PAGES pages × $DATA_PASSES passes, a word changing on $DATA_SHARE % of them" "$data_size in $data_files files" "say it" "–"
peak_all="$(sort -n "$TMP/all.mib" | tail -n 1)"
printf 'peak resident set at %d pages over every pass (first, unchanged, with changes): %.1f MiB (target ≤ 64)\n' "$PAGES" "$peak_all"
bounded "peak working set of the companion, $PAGES pages, every pass" "$peak_all" 64 MiB

# --- An 8 MB page with one word changed near its end.
start_server 127.2.0.1 1
big_port=$PORT
printf 'Groß\thttp://127.2.0.1:%s/gross\t1\t0\t0\n' "$big_port" >"$TMP/big.txt"
use_list big
echo alt >"$TMP/www-127.2.0.1/gross.word"
read -r s0 _ _ < <(companion_pass)
echo neu >"$TMP/www-127.2.0.1/gross.word"
: >"$TMP/notices.log"
read -r s _ _ < <(companion_pass)
if grep -q $'^Meldung\tSeite geändert\t„Groß“ hat sich geändert: 6 Zeichen' "$TMP/notices.log"; then found="the change found"; else found="the change NOT found"; fi
awk -v s="$s" -v f="$found" 'BEGIN {printf "8 MB page, a word near its end changed: %.2f s, %s\n", s, f}'
figure "8 MB page, a word near its end changed" "$s s, ${found#the }" "the change found" "$([ "$found" = "the change found" ] && echo met || echo MISSED)"
# Its memory, and that of eight such pages in one pass.
bash "$HERE/big_page_memory.sh"

# --- Idle in the background: CPU time (user + system, in clock ticks) and resident memory of the
# Wine process of each program, over the same interval, with the same 100 entries.
use_list hundred
companion_pass >/dev/null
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
idle() {
  local name=$1 pid before after cpu rss
  pid="$(linux_pid "$name")" || { echo "$name did not start"; return 0; }
  sleep 5  # the start and the first due check (nothing is due) are not part of the figure
  before=$(cpu_ticks "$pid")
  sleep "$IDLE_SECONDS"
  after=$(cpu_ticks "$pid")
  cpu="$(awk -v t=$((after - before)) -v hz="$HZ" 'BEGIN {printf "%.2f", t / hz}')"
  rss="$(rss_mib "$pid")"
  awk -v name="$name" -v cpu="$cpu" -v s="$IDLE_SECONDS" -v rss="$rss" \
    'BEGIN {printf "%-22s idle %ds: CPU %5.2f s (%.2f %%), resident %s MiB\n", name, s, cpu, 100 * cpu / s, rss}'
  figure "$name in the background, idle $IDLE_SECONDS s" "CPU $cpu s, resident $rss MiB" "say it" "–"
}
wine "$ABGLEICH" >/dev/null 2>&1 &
PIDS+=($!)
sleep 2
idle orvelle-abgleich.exe
wine taskkill /f /im orvelle-abgleich.exe >/dev/null 2>&1 || true

# Orvelle looks for its download tool at start; empty placeholders are enough, it never runs them.
mkdir -p "$TMP/wget"
: >"$TMP/wget/wget.exe"; : >"$TMP/wget/libeay32.dll"; : >"$TMP/wget/ssleay32.dll"
WINEPATH="$(winepath -w "$TMP/wget")" wine "$ORVELLE" /AUTOSTART >/dev/null 2>&1 &
PIDS+=($!)
sleep 2
idle orvelle.exe
wine taskkill /f /im orvelle.exe >/dev/null 2>&1 || true

print_table
