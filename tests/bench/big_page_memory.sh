#!/usr/bin/env bash
# What orvelle-abgleich.exe holds for big changed pages: the peak resident set of one /JETZT pass
# over one 8 MB page with a word changed near its end, and of one pass over eight such pages on
# eight hosts at once. Prints the figures and their targets; checks nothing. Called by
# abgleich_bench.sh; runs alone too, in a session of scripts/wine_env.sh (WINEPREFIX, DISPLAY, a
# running wineserver) with BUILD_DIR set. Orvelle's settings and the companion's data folder in
# the prefix are put back as they were.
#
# Peak memory is the peak resident set (VmHWM) of the Wine process that runs the companion, as
# /usr/bin/time reports it.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ABGLEICH="$BUILD_DIR/orvelle-abgleich.exe"
WRITER="$BUILD_DIR/tests/scrambled_value_writer.exe"
BIG_BYTES=${BIG_PAGE_BYTES:-$((8 * 1024 * 1024))}
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY
awk() { LC_ALL=C command awk "$@"; }

. "$HERE/bench_run.sh" big-page-memory

# Eight addresses from 127.2.0.1, each serving the same big page as /gross.
start_bench_server "$TMP/www" 127.2.0.1 8 "$BIG_BYTES"

# Peak resident MiB of one pass.
pass_mib() {
  /usr/bin/time -f '%M' -o "$TMP/time" wine "$ABGLEICH" /JETZT >/dev/null 2>&1 || true
  awk '{printf "%.1f\n", $1 / 1024}' "$TMP/time"
}
# A list of COUNT big pages, one host each; a first pass stores them, then their last word
# changes and the measured pass finds the change.
changed_pages_mib() {
  local count=$1
  : >"$TMP/list.txt"
  for ((i = 1; i <= count; i++)); do printf 'Groß %d\thttp://127.2.0.%d:%s/gross\t1\t0\t0\n' "$i" "$i" "$PORT" >>"$TMP/list.txt"; done
  wine "$WRITER" TrackList "$(winepath -w "$TMP/list.txt")"
  rm -rf "$DATA"
  echo alt >"$TMP/www/gross.word"
  pass_mib >/dev/null
  echo "neu$count" >"$TMP/www/gross.word"
  : >"$TMP/notices.log"
  local mib
  mib="$(pass_mib)"
  local found
  found="$(grep -c $'^Meldung\tSeite geändert' "$TMP/notices.log" || true)"
  echo "$mib $found"
}

read -r one found_one < <(changed_pages_mib 1)
awk -v m="$one" -v f="$found_one" -v mb="$BIG_BYTES" \
  'BEGIN {printf "one %d MB page, a word near its end changed: peak resident set %.1f MiB (target <= 64), %d change(s) notified\n", mb / 1048576, m, f}'
read -r eight found_eight < <(changed_pages_mib 8)
awk -v m="$eight" -v f="$found_eight" -v mb="$BIG_BYTES" \
  'BEGIN {printf "eight %d MB pages in one pass: peak resident set %.1f MiB (target <= 128), %d change(s) notified\n", mb / 1048576, m, f}'
