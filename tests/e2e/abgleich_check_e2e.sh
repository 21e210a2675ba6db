#!/usr/bin/env bash
# orvelle-abgleich.exe against a local web server: the first check only stores the text; a change
# below the entry's threshold raises nothing, one above it one notification and (alarm type 1)
# one browser open; a 304 keeps the page unchanged; /EINMAL leaves pages that are not due alone;
# three failures in a row raise one "nicht abrufbar" (the server answers 500), the recovery one "wieder erreichbar";
# the charset of the header is honoured; ftp and odd numbers in the list are reported.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
# One loopback address per page, so the two seconds between requests to one host cost no time.
abgleich_start_server 127.0.0.1 127.0.0.2 127.0.0.3 127.0.0.4
P=$ABGLEICH_PORT
A="http://127.0.0.1:$P/a"
W="http://127.0.0.3:$P/w"

page_a() { abgleich_page a "<html><head><title>Preise</title></head><body><p>$1</p><script>var t = Date.now();</script></body></html>"; }
page_a "$(abgleich_words aaa 200)"
abgleich_page w "<p>wackelig</p>"
abgleich_page latin "$(printf '<p>K\xe4se &uuml;ber</p>')"
echo "text/html; charset=ISO-8859-1" >"$ABGLEICH_WWW/latin.type"
abgleich_page s "<p>seltsam</p>"
abgleich_store_list \
  "$(printf 'Preise\t%s\t1\t1\t1' "$A")" \
  "$(printf 'Wackel\t%s\t1\t0\t0' "$W")" \
  "$(printf 'Latin\t127.0.0.2:%s/latin\t1\t0\t0' "$P")" \
  "$(printf 'Dateiserver\tftp://ftp.example.net/pub\t1\t0\t0')" \
  "$(printf 'Seltsam\thttp://127.0.0.4:%s/s\t9\t5\t7' "$P")"
requests_of() { grep -c "^GET $1 " "$ABGLEICH_WWW/requests.log" || true; }

# 1. First check: texts stored, nothing raised.
abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
[ ! -s "$ABGLEICH_LOG" ] || e2e_fail "the first check raised something: $(cat "$ABGLEICH_LOG")"
[ "$(abgleich_state "$A" result)" = first ] || e2e_fail "page a: result $(abgleich_state "$A" result), expected first"
expected="Preise $(abgleich_words aaa 200)"
[ "$(abgleich_text "$A" fetched)" = "${expected% }" ] ||
  e2e_fail "page a: stored text is not the page's visible text: $(abgleich_text "$A" fetched | head -c 200)"
[ "$(abgleich_text "$A" fetched)" = "$(abgleich_text "$A" seen)" ] || e2e_fail "the first text is not the seen text"
[ "$(abgleich_text "http://127.0.0.2:$P/latin" fetched)" = "Käse über" ] ||
  e2e_fail "the ISO-8859-1 page reads as [$(abgleich_text "http://127.0.0.2:$P/latin" fetched)]"
[ "$(abgleich_state ftp://ftp.example.net/pub result)" = not_checkable ] || e2e_fail "the ftp entry is not reported as not checkable"

# 2. /EINMAL: every page was just checked ("stündlich"), so none is due.
before="$(wc -l <"$ABGLEICH_WWW/requests.log")"
abgleich_run /EINMAL || e2e_fail "/EINMAL ended with an error"
[ "$(wc -l <"$ABGLEICH_WWW/requests.log")" = "$before" ] || e2e_fail "/EINMAL fetched pages that were not due"

# 3. One word of 200 changed (16 characters, under 2 % and under 100): no alarm. Wackel fails.
page_a "$(abgleich_words aaa 99)bbb00100 $(abgleich_words aaa 200 | cut -d' ' -f101-)"
abgleich_fail_page w 500
abgleich_run /JETZT
[ "$(abgleich_state "$A" change_size)" = 16 ] || e2e_fail "page a: change size $(abgleich_state "$A" change_size), expected 16"
abgleich_expect_logged $'Meldung\tSeite geändert' 0 "a change below \"geringen Änderungen\""

# 4. Unchanged: the stored ETag brings a 304.
abgleich_run /JETZT
grep -q "^GET /a inm=\"[0-9a-f]*\" auth=- status=304" "$ABGLEICH_WWW/requests.log" ||
  e2e_fail "no conditional request answered with 304: $(grep '^GET /a' "$ABGLEICH_WWW/requests.log" | tr '\n' '|')"
[ "$(abgleich_state "$A" result)" = unchanged ] || e2e_fail "after a 304 the result is $(abgleich_state "$A" result)"

# 5. Twenty more words changed: 336 characters against the text last seen, an alarm; Wackel's
#    third failure in a row.
page_a "$(abgleich_words ccc 20)$(abgleich_words aaa 99 | cut -d' ' -f21-)bbb00100 $(abgleich_words aaa 200 | cut -d' ' -f101-)"
abgleich_run /JETZT
abgleich_expect_logged $'Meldung\tSeite geändert\t„Preise“ hat sich geändert: 336 Zeichen' 1 "a change above \"geringen Änderungen\""
abgleich_expect_logged $'Browser\t'"$A"'$' 1 "alarm type \"Eintrag und Seite sofort im Browser öffnen\""
# A server that answers with an error is reached: "nicht abrufbar", with the reason.
abgleich_expect_logged $'Meldung\tSeite nicht abrufbar\t„Wackel“ ist nicht abrufbar: drei Prüfungen nacheinander sind fehlgeschlagen, zuletzt: der Server meldet einen Fehler (HTTP-Status 500).' 1 "three failures in a row"

# 6. A fourth failure raises nothing more; the unchanged page nothing either.
abgleich_run /JETZT
abgleich_expect_logged $'Meldung\tSeite nicht abrufbar' 1 "a fourth failure"
abgleich_expect_logged $'Meldung\tSeite geändert' 1 "the same change again"
[ "$(abgleich_state "$W" failures)" = 4 ] || e2e_fail "Wackel: $(abgleich_state "$W" failures) failures counted, expected 4"

# 7. Recovery: one "wieder erreichbar".
abgleich_heal_page w
abgleich_run /JETZT
abgleich_expect_logged $'Meldung\tSeite wieder erreichbar\t„Wackel“' 1 "the first success after the failures"
abgleich_run /JETZT
abgleich_expect_logged $'Meldung' 3 "all notifications of the test"
[ "$(requests_of /w)" = 7 ] || e2e_fail "Wackel was fetched $(requests_of /w) times in seven passes"

# The report names every entry and the number outside its list; the diff marks the change.
report="$ABGLEICH_DATA/bericht.htm"
for text in "<strong>Preise</strong>" "<strong>Dateiserver</strong>" "nicht prüfbar: ftp-Adressen" "Prüfabstand 9 gibt es nicht" \
            "Alarm bei 7 gibt es nicht" "<del>aaa00001 aaa00002" "<ins>ccc00001 ccc00002" "<ins>bbb00100</ins>"; do
  grep -qF "$text" "$report" || e2e_fail "the report lacks [$text]"
done
! grep -qi "<script" "$report" || e2e_fail "the report holds a script"
e2e_log "ok"
