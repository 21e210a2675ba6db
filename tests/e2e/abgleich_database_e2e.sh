#!/usr/bin/env bash
# The companion's database: an earlier version's page folders are taken over once (a whole one,
# one whose state file was cut off, one whose seen text is missing), in one transaction, and then
# moved into "Alte Daten"; a database that refuses them (full) leaves them where they are. A
# database that cannot be opened, is locked or is full is said, and /EINMAL and /JETZT never end
# with 0 when nothing was stored.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server
P=$ABGLEICH_PORT
WHOLE="http://127.0.0.1:$P/ganz" CUT="http://127.0.0.1:$P/gekappt" NOSEEN="http://127.0.0.1:$P/ohne"
NOW=$(date +%s)
BIG="$(abgleich_words gross 8000)"
abgleich_page ganz "<p>neu ${BIG% }</p>"
abgleich_page gekappt "<p>gleich</p>"
abgleich_page ohne "<p>wieder da</p>"
abgleich_store_list "$(printf 'Ganz\t%s\t1\t0\t0' "$WHOLE")" "$(printf 'Gekappt\t%s\t1\t0\t0' "$CUT")" \
  "$(printf 'Ohne\t%s\t1\t0\t0' "$NOSEEN")"

# The folders as the earlier version left them. Ganz: an unseen change with its notice not yet
# shown, three checks, a text of 64 KB; not due.
old_folder() {  # address, state lines, fetched text, seen text (none: no file)
  local folder
  folder="$(abgleich_folder "$1")"
  mkdir -p "$folder"
  printf '%s' "$2" >"$folder/zustand.txt"
  printf '%s' "$3" >"$folder/abgerufen.txt"
  [ -n "${4:-}" ] && printf '%s' "$4" >"$folder/gesehen.txt"
  return 0
}
make_old_folders() {
  local text="neu ${BIG% }"
  old_folder "$WHOLE" "$(printf 'address=%s\nlast_check=%s\nresult=changed\nchange_size=%s\nfetched_hash=%s\nfetched_bytes=%s\npending=change\t0\tSeite geändert\t„Ganz“ hat sich geändert (alt)\ntext_length=%s\nhistory=%s:u %s:u %s:c%s\nend=1\n' \
    "$WHOLE" "$NOW" "${#BIG}" "$(abgleich_key "$text")" "${#text}" "${#text}" $((NOW - 7200)) $((NOW - 3600)) "$NOW" "${#BIG}")"$'\n' \
    "$text" "neu"
  printf '<ins>alte Änderung</ins>' >"$(abgleich_folder "$WHOLE")/aenderung.htm"
  # Cut off in its history line: what ended before it still reads.
  old_folder "$CUT" "$(printf 'address=%s\nlast_check=%s\nresult=unchanged\nfetched_hash=%s\nfetched_bytes=6\ntext_length=6\nhistory=%s:u %s' \
    "$CUT" "$NOW" "$(abgleich_key gleich)" $((NOW - 60)) "$NOW")" "gleich" "gleich"
  # The seen text is missing: the page starts afresh, its checks stay.
  old_folder "$NOSEEN" "$(printf 'address=%s\nlast_check=%s\nresult=unchanged\nfetched_hash=%s\nfetched_bytes=9\nhistory=%s:f %s:u\nend=1\n' \
    "$NOSEEN" "$NOW" "$(abgleich_key "wieder da")" $((NOW - 60)) "$NOW")"$'\n' "wieder da"
}
make_old_folders

# A database too small for them refuses the import: said, exit 5, every folder where it was.
status=0
ORVELLE_ABGLEICH_TEST_DB_PAGES=20 abgleich_run /EINMAL || status=$?
[ "$status" = 5 ] || e2e_fail "a refused import ended with $status, not 5"
abgleich_expect_logged $'Meldung\tOrvelle-Abgleich\tDie Daten der früheren Version des Abgleichs ließen sich nicht' 1 "the refused import"
for address in "$WHOLE" "$CUT" "$NOSEEN"; do
  [ -f "$(abgleich_folder "$address")/zustand.txt" ] || e2e_fail "a refused import moved the folder of $address"
done
[ -z "$(abgleich_sql 'SELECT key FROM pages')" ] || e2e_fail "a refused import stored pages"

# Taken over: one run, every page, the folders moved aside.
: >"$ABGLEICH_LOG"
abgleich_run /EINMAL || e2e_fail "the run that takes the old folders over failed"
for address in "$WHOLE" "$CUT" "$NOSEEN"; do
  key="$(abgleich_key "$address")"
  [ ! -e "$ABGLEICH_DATA/$key" ] || e2e_fail "the old folder of $address stayed in the data folder"
  [ -f "$ABGLEICH_DATA/Alte Daten/$key/zustand.txt" ] || e2e_fail "the old folder of $address is not in \"Alte Daten\""
done
[ "$(abgleich_state "$WHOLE" result)" = changed ] && [ "$(abgleich_state "$WHOLE" change_size)" = "${#BIG}" ] ||
  e2e_fail "Ganz: result $(abgleich_state "$WHOLE" result), change size $(abgleich_state "$WHOLE" change_size)"
[ "$(abgleich_text "$WHOLE" fetched)" = "neu ${BIG% }" ] && [ "$(abgleich_text "$WHOLE" seen)" = neu ] ||
  e2e_fail "Ganz: the texts were not taken over"
[ "$(abgleich_sql 'SELECT html FROM changes JOIN pages ON changes.id = unseen_change WHERE key = ?' "$(abgleich_key "$WHOLE")")" = \
  '<ins>alte Änderung</ins>' ] || e2e_fail "Ganz: the unseen change was not taken over"
[ "$(abgleich_sql 'SELECT group_concat(outcome, " ") FROM (SELECT outcome FROM checks WHERE page = ? ORDER BY id)' \
  "$(abgleich_key "$WHOLE")")" = "unchanged unchanged changed" ] || e2e_fail "Ganz: the history was not taken over"
abgleich_expect_logged $'Meldung\tSeite geändert\t„Ganz“ hat sich geändert (alt)' 1 "the old notice not yet shown"
[ "$(abgleich_text "$CUT" fetched)" = gleich ] && [ "$(abgleich_state "$CUT" result)" = unchanged ] ||
  e2e_fail "Gekappt: what still read was not taken over"
[ "$(abgleich_sql 'SELECT count(*) FROM checks WHERE page = ?' "$(abgleich_key "$CUT")")" = 0 ] ||
  e2e_fail "Gekappt: a history line cut off was read"
# Ohne started afresh, was due, and was checked: its old checks and the new one, and the report
# says its history was reset and that it was taken over.
[ "$(abgleich_state "$NOSEEN" result)" = first ] && [ "$(abgleich_state "$NOSEEN" history_reset)" = 1 ] ||
  e2e_fail "Ohne: result $(abgleich_state "$NOSEEN" result), reset $(abgleich_state "$NOSEEN" history_reset)"
[ "$(abgleich_sql 'SELECT group_concat(outcome, " ") FROM (SELECT outcome FROM checks WHERE page = ? ORDER BY id)' \
  "$(abgleich_key "$NOSEEN")")" = "failed unchanged unchanged" ] || e2e_fail "Ohne: its checks were not kept"
abgleich_expect_logged $'Meldung\tSeite geändert' 1 "a notice for the page that started afresh"
grep -q 'Aus den Dateien der früheren Version übernommen' "$ABGLEICH_DATA/bericht.htm" ||
  e2e_fail "the report does not say that the pages were taken over"

# Once only: a folder that turns up later is left alone.
mkdir -p "$ABGLEICH_DATA/0123456789abcdef"
printf 'result=first\nend=1\n' >"$ABGLEICH_DATA/0123456789abcdef/zustand.txt"
abgleich_run /JETZT || e2e_fail "a run after the import failed"
[ -f "$ABGLEICH_DATA/0123456789abcdef/zustand.txt" ] || e2e_fail "an old folder was taken over a second time"

# A full database: the check is said as not stored, exit 4, and the last stored check stays.
abgleich_page gekappt "<p>jetzt viel länger ${BIG% }</p>"
: >"$ABGLEICH_LOG"
status=0
ORVELLE_ABGLEICH_TEST_DB_PAGES="$(abgleich_sql 'PRAGMA page_count')" abgleich_run /JETZT || status=$?
[ "$status" = 4 ] || e2e_fail "a pass into a full database ended with $status, not 4"
abgleich_expect_logged $'Meldung\tAbgleich nicht gespeichert' 1 "the check that did not fit"
[ "$(abgleich_text "$CUT" fetched)" = gleich ] || e2e_fail "a check half stored into a full database"
[ "$(abgleich_sql 'PRAGMA integrity_check')" = ok ] || e2e_fail "the full database is damaged"

# Locked by another program for longer than the busy timeout: said, not 0.
python3 -c '
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
time.sleep(25)' "$(abgleich_db)" "$E2E_TMP/locked" &
LOCKER=$!
e2e_wait_until 10 test -f "$E2E_TMP/locked" || e2e_fail "the database could not be locked"
status=0
abgleich_run /JETZT || status=$?
kill "$LOCKER" 2>/dev/null
wait "$LOCKER" 2>/dev/null || true
[ "$status" != 0 ] || e2e_fail "a pass on a locked database ended with 0"
grep -q $'^Meldung\t\\(Abgleich nicht gespeichert\\|Orvelle-Abgleich\tDie Datenbank\\)' "$ABGLEICH_LOG" ||
  e2e_fail "a locked database was not said: $(cat "$ABGLEICH_LOG")"

# A folder in the database's place: said with the file's name, exit 5.
abgleich_kill
rm -f "$(abgleich_db)" "$(abgleich_db)-wal" "$(abgleich_db)-shm"
mkdir -p "$(abgleich_db)"
: >"$ABGLEICH_LOG"
status=0
abgleich_run /EINMAL || status=$?
[ "$status" = 5 ] || e2e_fail "a folder in the database's place ended with $status, not 5"
abgleich_expect_logged $'Meldung\tOrvelle-Abgleich\tDie Datenbank des Abgleichs „' 1 "a folder in the database's place"
e2e_log "ok"
