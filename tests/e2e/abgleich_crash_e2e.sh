#!/usr/bin/env bash
# A run that ends abruptly never loses a stored check nor its notices and never damages the
# database: each check is one transaction. The test hook ORVELLE_ABGLEICH_TEST_CRASH=Meldung ends
# the program just before it shows a stored notice; then 30 passes over changing pages are killed
# (kill -9) at random moments, and afterwards the database is whole and every change was
# notified once (a run killed while showing its notices shows them once more, never none).
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server 127.0.0.1 127.0.0.2 127.0.0.3 127.0.0.4 127.0.0.5 127.0.0.6
ADDRESS="http://127.0.0.1:$ABGLEICH_PORT/c"
abgleich_page c "<p>erste Fassung</p>"
abgleich_store_list "$(printf 'Absturz\t%s\t1\t0\t0' "$ADDRESS")"
abgleich_run /JETZT || e2e_fail "the first run failed"

crash_before_showing() {
  local status=0
  ORVELLE_ABGLEICH_TEST_CRASH=Meldung abgleich_run /JETZT || status=$?
  [ "$status" = 3 ] || e2e_fail "the run with a crash before showing ended with $status, not with the crash"
}

# Ends after the change and its notice were stored, before the notice was shown: the next run
# shows it, even when nothing is due, and no run shows it twice.
abgleich_page c "<p>zweite Fassung</p>"
crash_before_showing
abgleich_expect_logged $'Meldung\tSeite geändert' 0 "a notice shown before the crash"
[[ "$(abgleich_state "$ADDRESS" pending)" == change* ]] || e2e_fail "the notice was not stored with its change"
abgleich_run /EINMAL || e2e_fail "the run after the crash failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 1 "the notice the crash kept from being shown"
abgleich_run /EINMAL || e2e_fail "a later run failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 1 "a notice shown twice"
# The same without the log hook, which must not change the order of storing and showing: the
# notice is cleared only once its balloon was shown, so a kill before that leaves it stored.
abgleich_page c "<p>dritte Fassung</p>"
status=0
ORVELLE_ABGLEICH_TEST_CRASH=Meldung wine "$ORVELLE_ABGLEICH_EXE" /JETZT >>"$E2E_LOG" 2>&1 || status=$?
[ "$status" = 3 ] || e2e_fail "the run without the log hook ended with $status, not with the crash"
[[ "$(abgleich_state "$ADDRESS" pending)" == change* ]] || e2e_fail "without the log hook the notice was cleared before it was shown"
abgleich_run /EINMAL || e2e_fail "the run after the crash without the log hook failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 2 "the notice the kill without the log hook kept from being shown"

# Texts or marks damaged by hand start the page afresh: no second notice for a change that was
# already notified, and the report says so. A mark garbled would count the notified text as a
# change once more; one emptied would make the next text the base without a word.
KEY="$(abgleich_key "$ADDRESS")"
remove_text() { abgleich_sql "DELETE FROM texts WHERE page = ? AND kind = 'fetched'" "$KEY"; }
remove_seen() { abgleich_sql "DELETE FROM texts WHERE page = ? AND kind = 'seen'" "$KEY"; }
cut_text() { abgleich_sql "UPDATE texts SET text = substr(text, 1, 5) WHERE page = ? AND kind = 'fetched'" "$KEY"; }
garble_hash() { abgleich_sql "UPDATE pages SET fetched_hash = 'zz-kaputt' WHERE key = ?" "$KEY"; }
empty_hash() { abgleich_sql "UPDATE pages SET fetched_hash = '' WHERE key = ?" "$KEY"; }
for damage in remove_text remove_seen cut_text garble_hash empty_hash; do
  abgleich_page c "<p>Fassung nach: $damage</p>"
  abgleich_run /JETZT || e2e_fail "the run before [$damage] failed"
  count="$(abgleich_logged $'Meldung\tSeite geändert')"
  "$damage"
  abgleich_run /JETZT || e2e_fail "the run after [$damage] failed"
  abgleich_expect_logged $'Meldung\tSeite geändert' "$count" "a notice again after [$damage]"
  [ "$(abgleich_state "$ADDRESS" history_reset)" = 1 ] || e2e_fail "the state does not say that [$damage] reset the page"
done

# 30 kills at random moments of passes whose pages change every time. A page keeps one notice of
# a kind (the newest), so a change whose run was killed before showing it may be said by the next
# change's notice instead; the change a page holds last is always said, no change is said twice
# unless its run was killed while showing it, and nothing is said that was not stored.
PAGES=6
list=()
for ((p = 1; p <= PAGES; p++)); do
  abgleich_page "k$p" "<p>Seite $p Fassung 0</p>"
  list+=("$(printf 'Kill%s\thttp://127.0.0.%s:%s/k%s\t1\t0\t0' "$p" "$p" "$ABGLEICH_PORT" "$p")")
done
abgleich_store_list "${list[@]}"
abgleich_run /JETZT || e2e_fail "the first pass over the pages to kill failed"
: >"$ABGLEICH_LOG"
: >"$E2E_TMP/shown-by-killed-runs"
RANDOM=4711
for ((round = 1; round <= 30; round++)); do
  for ((p = 1; p <= PAGES; p++)); do
    ((RANDOM % 3)) && abgleich_page "k$p" "<p>Seite $p Fassung $round $(abgleich_words w "$round")</p>"
  done
  before="$(wc -l <"$ABGLEICH_LOG")"
  abgleich_start /JETZT
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  pids="$(abgleich_pids)"
  [ -n "$pids" ] && kill -9 $pids 2>/dev/null
  e2e_wait_until 10 abgleich_gone || e2e_fail "the killed run did not end"
  tail -n +"$((before + 1))" "$ABGLEICH_LOG" >>"$E2E_TMP/shown-by-killed-runs"
done
abgleich_run /EINMAL || e2e_fail "the run after the kills failed"
[ "$(abgleich_sql 'PRAGMA integrity_check')" = ok ] || e2e_fail "the database is damaged after the kills"
[ -z "$(abgleich_sql 'SELECT page FROM notices')" ] || e2e_fail "notices stayed stored after the kills"
keys=()
for ((p = 1; p <= PAGES; p++)); do keys+=("Kill$p=$(abgleich_key "http://127.0.0.$p:$ABGLEICH_PORT/k$p")"); done
problems="$(python3 - "$(abgleich_db)" "$ABGLEICH_LOG" "$E2E_TMP/shown-by-killed-runs" "${keys[@]}" <<'PY'
import collections, re, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
def said(path):
    found = collections.Counter()
    for line in open(path, encoding="utf-8"):
        m = re.match(r"Meldung\tSeite geändert\t„(Kill\d+)“ hat sich geändert: ([\d.]+) Zeichen", line)
        if m:
            found[(m.group(1), int(m.group(2).replace(".", "")))] += 1
    return found
shown, again = said(sys.argv[2]), said(sys.argv[3])
for pair in sys.argv[4:]:
    name, key = pair.split("=")
    sizes = [size for (size,) in db.execute("SELECT size FROM changes WHERE page = ? ORDER BY id", (key,))]
    for (page, size), count in shown.items():
        if page != name:
            continue
        if size not in sizes:
            print(f"{name}: a change of {size} was said but never stored")
        elif count > 1 + again[(page, size)]:
            print(f"{name}: the change of {size} was said {count} times")
    if sizes and shown[(name, sizes[-1])] == 0:
        print(f"{name}: its last change ({sizes[-1]}) was never said")
    print(f"{name}: {len(sizes)} changes stored, {sum(c for (p, _), c in shown.items() if p == name)} said", file=sys.stderr)
PY
)" 2>>"$E2E_LOG"
[ -z "$problems" ] || e2e_fail "after the kills: $problems"
e2e_log "ok"
