#!/usr/bin/env bash
# The notification-area instance takes a change's notice out of its page's state only once the
# balloon is on screen: three changes at once show one balloon at a time (ten seconds each), and a
# kill while two of them wait leaves exactly those two to the next run. The instance runs without
# the log hook, so what is tested is the order of the real balloons.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server
pages=(eins zwei drei)
list=()
for page in "${pages[@]}"; do
  abgleich_page "$page" "<p>erste Fassung $page</p>"
  list+=("$(printf 'Seite %s\thttp://127.0.0.1:%s/%s\t2\t0\t0' "$page" "$ABGLEICH_PORT" "$page")")
done
abgleich_store_list "${list[@]}"
abgleich_run /JETZT || e2e_fail "the first fetch failed"
for page in "${pages[@]}"; do abgleich_page "$page" "<p>zweite Fassung $page</p>"; done

stored_notices() { abgleich_sql "SELECT count(*) FROM notices WHERE kind = 'change'"; }
# Every change stored, and the given number of their notices still waiting.
stored_notices_are() {
  [ "$(abgleich_sql "SELECT count(*) FROM pages WHERE result = 'changed'")" = 3 ] && [ "$(stored_notices)" = "$1" ]
}
wine "$ORVELLE_ABGLEICH_EXE" >>"$E2E_LOG" 2>&1 &
e2e_wait_tray_icon
abgleich_choose "$ABGLEICH_MENU_CHECK_NOW"
# The three changes are stored with their notices; the first balloon comes on screen and takes
# its notice out; the other two wait their turns, ten seconds each.
e2e_wait_until 30 stored_notices_are 2 ||
  e2e_fail "after \"Jetzt prüfen\" $(stored_notices) change notices are stored, expected the two not yet shown"
abgleich_kill
abgleich_run /EINMAL || e2e_fail "the run after the kill failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 2 "the two notices the kill kept from their balloons"
abgleich_run /EINMAL || e2e_fail "a later run failed"
abgleich_expect_logged $'Meldung\tSeite geändert' 2 "a notice shown twice"
e2e_log "ok"
