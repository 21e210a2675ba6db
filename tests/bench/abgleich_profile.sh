#!/usr/bin/env bash
# Where an unchanged pass of orvelle-abgleich.exe spends its time: PAGES pages (one host each,
# every answer a 304, as in abgleich_bench.sh) checked once untimed, once more to settle, and
# then under perf: a pass counted (CPU time, context switches, system calls of the companion's
# process and of the wine server, whose reads are about one a request to it), and a pass sampled
# with call chains, of which the shares by program or library and the top entries are printed;
# with strace at hand, a pass traced for the requests to the wine server by the kind of thread.
# Writes the samples to PROFILE_DIR (default: a folder in TMPDIR, named at the end) for
# `perf report -i`. Needs /usr/bin/perf; runs in scripts/bench.sh's session like the bench.
# PROFILE_IMAGE, the companion linked without -s, names its own functions (pe_symbols.py).
# Wine's libraries and the companion carry no symbols here: their entries are named by library,
# or by the nearest export, and the kernel's by function.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
# ABGLEICH_EXE: another build of the companion to profile, an earlier one say.
ABGLEICH="${ABGLEICH_EXE:-$BUILD_DIR/orvelle-abgleich.exe}"
WRITER="$BUILD_DIR/tests/scrambled_value_writer.exe"
PAGES=${ABGLEICH_BENCH_PAGES:-1000}
PROFILE_DIR="${PROFILE_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/abgleich-profile.XXXXXX")}"
TOP=${PROFILE_TOP:-25}
# Where Wine keeps its 64-bit Windows libraries, for their exports.
WINE_PE="$(dirname "$(find /usr/lib /usr/local/lib /opt -path '*x86_64-windows/ntdll.dll' 2>/dev/null | head -n 1)")"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY
awk() { LC_ALL=C command awk "$@"; }

. "$HERE/bench_run.sh" abgleich-profile-run
start_bench_server "$TMP/www" 127.1.0.1 "$PAGES"
python3 - "$PORT" "$PAGES" "$TMP/list.txt" <<'PY'
import ipaddress, sys
port, count = sys.argv[1], int(sys.argv[2])
with open(sys.argv[3], "w") as out:
    for i in range(count):
        out.write("Seite %04d\thttp://%s:%s/p%d\t1\t0\t1\n" % (i, ipaddress.IPv4Address("127.1.0.1") + i, port, i))
PY
wine "$WRITER" TrackList "$(winepath -w "$TMP/list.txt")"
rm -rf "$DATA"

SERVER_PID="$(wineserver_pid)" || { echo "no wine server runs for $WINEPREFIX" >&2; exit 1; }
# One pass, its wall time printed.
pass() {
  local start
  start=$(date +%s.%N)
  wine "$ABGLEICH" /JETZT >/dev/null 2>&1 || true
  awk -v a="$start" -v b="$(date +%s.%N)" -v what="$1" 'BEGIN {printf "  %s: %.2f s\n", what, b - a}'
}

echo "passes over $PAGES pages, companion $ABGLEICH"
pass "first pass (every page in full)"
pass "unchanged pass"

# --- Counted: the companion's process tree, and the wine server beside it.
EVENTS=task-clock,context-switches,raw_syscalls:sys_enter,syscalls:sys_enter_read,syscalls:sys_enter_write,syscalls:sys_enter_writev
LC_ALL=C perf stat -x, -e "$EVENTS" -p "$SERVER_PID" -o "$PROFILE_DIR/server.stat" &
stat_pid=$!
sleep 0.5
LC_ALL=C perf stat -x, -e "$EVENTS" -o "$PROFILE_DIR/companion.stat" -- wine "$ABGLEICH" /JETZT >/dev/null 2>&1 || true
kill -INT "$stat_pid"; wait "$stat_pid" 2>/dev/null || true
python3 - "$PROFILE_DIR/companion.stat" "$PROFILE_DIR/server.stat" "$PAGES" <<'PY'
import sys
pages = int(sys.argv[3])
def counts(path):
    found = {}
    for line in open(path):
        cells = line.strip().split(",")
        if len(cells) > 2 and cells[0] and cells[0][0].isdigit():
            found[cells[2]] = float(cells[0])
    return found
c, s = counts(sys.argv[1]), counts(sys.argv[2])
print("counted pass, per page:")
print("  companion: CPU %.2f ms, %.1f context switches, %.1f system calls (%.1f writes to the server's pipes)" % (
    c.get("task-clock", 0) / pages, c.get("context-switches", 0) / pages, c.get("raw_syscalls:sys_enter", 0) / pages,
    (c.get("syscalls:sys_enter_write", 0) + c.get("syscalls:sys_enter_writev", 0)) / pages))
print("  wine server: CPU %.2f ms, %.1f context switches, %.1f system calls, %.1f reads (about one a request)" % (
    s.get("task-clock", 0) / pages, s.get("context-switches", 0) / pages, s.get("raw_syscalls:sys_enter", 0) / pages,
    s.get("syscalls:sys_enter_read", 0) / pages))
PY

# --- The requests to the wine server by the companion's threads, under strace: Wine sends each
# on a pipe of the thread's own, one write each. The threads go by what they do: those that read
# from sockets more often than they write files fetch (Wine connects them in the server), those
# that write the database file check and store pages, the first is the pass's own (settings,
# states, report). strace slows the pass; the counts stay.
if command -v strace >/dev/null; then
  strace -f -qq -o "$PROFILE_DIR/companion.strace" -e trace=write,writev,recvmsg,recvfrom,pwrite64,clone,clone3,vfork,fork \
    wine "$ABGLEICH" /JETZT >/dev/null 2>&1 || true
  python3 - "$PROFILE_DIR/companion.strace" "$PAGES" <<'PY'
import collections, re, sys
calls = collections.defaultdict(collections.Counter)
process = {}     # thread: the first thread of its process; only the companion's threads count
cloning = {}     # thread: whether its clone under way makes a thread (else a process)
for line in open(sys.argv[1]):
    m = re.match(r"(\d+)\s+(?:<\.\.\. )?(\w+)", line)
    if not m:
        continue
    tid, call = m.groups()
    process.setdefault(tid, tid)
    if call in ("clone", "clone3", "vfork", "fork"):
        if "resumed" not in line:
            cloning[tid] = "CLONE_THREAD" in line
        child = re.search(r"= (\d+)$", line.strip())
        if child:
            process[child.group(1)] = process[tid] if cloning.pop(tid, False) else child.group(1)
    elif "resumed" not in line:
        calls[tid][call] += 1
first = next(iter(process))
roles = collections.defaultdict(lambda: [0, 0])
for tid, c in calls.items():
    if process.get(tid) != first:
        continue
    role = ("the pass's first thread" if tid == first else "threads that fetch" if c["recvmsg"] + c["recvfrom"] > c["pwrite64"]
            else "threads that store" if c["pwrite64"] else "other threads")
    roles[role][0] += 1
    roles[role][1] += c["write"] + c["writev"]
print("requests to the wine server, per page:")
for role, (threads, requests) in sorted(roles.items(), key=lambda item: -item[1][1]):
    print("  %-24s %5.1f (%d thread%s)" % (role, requests / int(sys.argv[2]), threads, "" if threads == 1 else "s"))
PY
fi

# --- Sampled with call chains.
perf record -q -g -F 2000 -p "$SERVER_PID" -o "$PROFILE_DIR/server.data" 2>/dev/null &
record_pid=$!
sleep 0.5
perf record -q -g -F 2000 -o "$PROFILE_DIR/companion.data" -- wine "$ABGLEICH" /JETZT >/dev/null 2>&1 || true
kill -INT "$record_pid"; wait "$record_pid" 2>/dev/null || true

# Shares by library, then the top entries by their own samples, the PE libraries' addresses named
# by their nearest export.
report() {
  local data=$1 what=$2
  echo
  echo "$what, by program or library (own samples, %):"
  perf report -i "$data" --stdio --no-children --sort dso 2>/dev/null | grep -E '^ +[0-9.]+%' | head -n 15
  echo "$what, top entries (own samples, %):"
  perf report -i "$data" --stdio --no-children --sort dso,sym -g none 2>/dev/null |
    python3 "$HERE/pe_symbols.py" "$TOP" "$WINE_PE" "$BUILD_DIR"
}
report "$PROFILE_DIR/companion.data" "companion process"
# The companion's threads: the pass's first (settings, states, report), then those of the pages.
echo "companion process, samples by thread:"
perf script -i "$PROFILE_DIR/companion.data" -F comm,tid 2>/dev/null | python3 -c '
import collections, sys
threads = collections.Counter(line.split()[-1] for line in sys.stdin if "abgleic" in line)
total = sum(threads.values()) or 1
ranked = [count for _, count in threads.most_common()]
print("  %d threads; the busiest %.1f %%, the next eight %.1f %%, the other %d %.1f %%" % (
    len(ranked), 100 * sum(ranked[:1]) / total, 100 * sum(ranked[1:9]) / total, max(len(ranked) - 9, 0),
    100 * sum(ranked[9:]) / total))
'
report "$PROFILE_DIR/server.data" "wine server"
echo
echo "samples in $PROFILE_DIR (perf report -i $PROFILE_DIR/companion.data)"
