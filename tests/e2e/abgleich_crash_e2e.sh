#!/usr/bin/env bash
# A crash in the middle of writing leaves the previous files readable and whole, and the change
# that was being stored is found and raised by the next run. The test hook
# ORVELLE_ABGLEICH_TEST_CRASH=<file name> ends the program abruptly halfway through writing that file.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server
ADDRESS="http://127.0.0.1:$ABGLEICH_PORT/c"
abgleich_page c "<p>erste Fassung</p>"
abgleich_store_list "$(printf 'Absturz\t%s\t1\t0\t0' "$ADDRESS")"
abgleich_run /JETZT || e2e_fail "the first run failed"
FOLDER="$(abgleich_folder "$ADDRESS")"
cp "$FOLDER/zustand.txt" "$E2E_TMP/state-before"
cp "$FOLDER/abgerufen.txt" "$E2E_TMP/text-before"

crash_while_writing() {
  local status=0
  ORVELLE_ABGLEICH_TEST_CRASH="$1" abgleich_run /JETZT || status=$?
  [ "$status" = 3 ] || e2e_fail "the run with a crash in $1 ended with $status, not with the crash"
}

# Ends while writing the state: the previous state stays, byte for byte.
abgleich_page c "<p>zweite Fassung</p>"
crash_while_writing zustand.txt
cmp -s "$FOLDER/zustand.txt" "$E2E_TMP/state-before" || e2e_fail "the state file changed in the crash: $(cat "$FOLDER/zustand.txt")"
grep -qx 'end=1' "$FOLDER/zustand.txt" || e2e_fail "the state file is not whole"
[ -f "$FOLDER/zustand.txt.neu" ] || e2e_fail "the crash left no half-written new file (did the hook work?)"
[ "$(abgleich_logged Meldung)" = 0 ] || e2e_fail "a notification came before its state was stored"

# The next run finds the change and stores it whole.
abgleich_run /JETZT || e2e_fail "the run after the crash failed"
abgleich_expect_logged $'Meldung\tSeite geändert\t„Absturz“' 1 "the change the crash interrupted"
[ "$(abgleich_state "$ADDRESS" result)" = changed ] || e2e_fail "after the crash the result is $(abgleich_state "$ADDRESS" result)"
[ ! -e "$FOLDER/zustand.txt.neu" ] || e2e_fail "a half-written file stayed after the next write"

# Ends while writing the new fetched text beside the old one: the previous text stays.
cp "$FOLDER/abgerufen.txt" "$E2E_TMP/text-before"
abgleich_page c "<p>dritte Fassung mit mehr Text</p>"
crash_while_writing abgerufen.txt.bereit
cmp -s "$FOLDER/abgerufen.txt" "$E2E_TMP/text-before" || e2e_fail "the fetched text changed in the crash: $(cat "$FOLDER/abgerufen.txt")"
abgleich_run /JETZT || e2e_fail "the run after the second crash failed"
[ "$(cat "$FOLDER/abgerufen.txt")" = "dritte Fassung mit mehr Text" ] || e2e_fail "the text after the crash was not stored"
abgleich_expect_logged $'Meldung\tSeite geändert' 2 "the change of the second crash"
# Ends after the change and its notice were stored, before the notice was shown: the next run
# shows it, even when nothing is due, and no run shows it twice.
abgleich_page c "<p>vierte Fassung</p>"
crash_while_writing Meldung
abgleich_expect_logged $'Meldung\tSeite geändert' 2 "a notice shown before the crash"
grep -q '^pending=change' "$FOLDER/zustand.txt" || e2e_fail "the notice was not stored with its change: $(cat "$FOLDER/zustand.txt")"
abgleich_run /EINMAL || e2e_fail "the run after the third crash failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 3 "the notice the crash kept from being shown"
abgleich_run /EINMAL || e2e_fail "a later run failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 3 "a notice shown twice"
# The same without the log hook, which must not change the order of storing and showing: the
# notice is cleared only once its balloon was shown, so a kill before that leaves it stored.
abgleich_page c "<p>fünfte Fassung</p>"
status=0
ORVELLE_ABGLEICH_TEST_CRASH=Meldung wine "$ORVELLE_ABGLEICH_EXE" /JETZT >>"$E2E_LOG" 2>&1 || status=$?
[ "$status" = 3 ] || e2e_fail "the run without the log hook ended with $status, not with the crash"
grep -q '^pending=change' "$FOLDER/zustand.txt" ||
  e2e_fail "without the log hook the notice was cleared before it was shown: $(cat "$FOLDER/zustand.txt")"
abgleich_run /EINMAL || e2e_fail "the run after the crash without the log hook failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 4 "the notice the kill without the log hook kept from being shown"
# A state or text deleted or damaged starts the page afresh: no second notice for a change that
# was already notified, and the report says so.
abgleich_run /JETZT || e2e_fail "the run before the damage failed"
remove_state() { rm -f "$FOLDER/zustand.txt"; }
remove_text() { rm -f "$FOLDER/abgerufen.txt"; }
cut_text() { truncate -s 5 "$FOLDER/abgerufen.txt"; }
# A text's mark garbled would count the notified text as a change once more; one emptied would
# make the next text the base without a word.
garble_hash() { sed -i 's/^fetched_hash=.*/fetched_hash=zz-kaputt/' "$FOLDER/zustand.txt"; }
empty_hash() { sed -i 's/^fetched_hash=.*/fetched_hash=/' "$FOLDER/zustand.txt"; }
for damage in remove_state remove_text cut_text garble_hash empty_hash; do
  abgleich_page c "<p>Fassung nach: $damage</p>"
  abgleich_run /JETZT || e2e_fail "the run before [$damage] failed"
  count="$(abgleich_logged $'Meldung\tSeite geändert')"
  "$damage"
  abgleich_run /JETZT || e2e_fail "the run after [$damage] failed"
  abgleich_expect_logged $'Meldung\tSeite geändert' "$count" "a notice again after [$damage]"
  [ "$(abgleich_state "$ADDRESS" history_reset)" = 1 ] || e2e_fail "the state does not say that [$damage] reset the page"
done
e2e_log "ok"
