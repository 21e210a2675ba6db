#!/usr/bin/env bash
# Alarms the companion sends by itself, by e-mail (a local SMTP server with STARTTLS and a
# certificate made trusted in the test prefix, mail_lib.sh) and to a push address (push_receiver.py),
# loopback only. A changed page delivers exactly one mail and one POST with its change; an
# unchanged pass nothing. A wrong password, a refused recipient, an untrusted certificate and a
# dead server each give their German text in a notice and in the report while the push still goes
# out, and the mail follows on the next pass once the account is mended. A mail that failed for a
# day is dropped with a word; a run killed just after its mail went out sends it never again; a
# kind of alarm switched off sends nothing; the instance in the notification area sends as well.
. "$(dirname "$0")/abgleich_lib.sh"
. "$(dirname "$0")/mail_lib.sh"
[ -n "${ORVELLE_MAIL_SENDER:-}" ] || { echo "FAIL $E2E_NAME: ORVELLE_MAIL_SENDER is not set (run through scripts/test.sh)" >&2; exit 1; }
abgleich_setup
mail_start
abgleich_start_server
URL="http://127.0.0.1:$ABGLEICH_PORT/preise"
SETTINGS='HKCU\Software\Tamsel Software\Orvelle\Abgleich'
RECEIVER="$E2E_TMP/receiver"
mkdir -p "$RECEIVER"
python3 "$(dirname "$0")/push_receiver.py" "$RECEIVER" 127.0.0.1 >>"$E2E_LOG" 2>&1 &
RECEIVER_PID=$!
stop_receiver() { kill "$RECEIVER_PID" 2>/dev/null; e2e_wine reg delete "$SETTINGS" /f || true; }
E2E_CLEANUPS+=(stop_receiver)
e2e_wait_until 10 test -s "$RECEIVER/port" || e2e_fail "the push receiver did not start"
e2e_wine reg add "$SETTINGS" /v PushAddresses /t REG_MULTI_SZ /d "http://127.0.0.1:$(cat "$RECEIVER/port")/alarm" /f ||
  e2e_fail "could not store the push address"

PW='Geheim-ä1'
# The account as the settings window stores it: server (by its name in mail_lib.sh), password,
# recipients.
store_mail() {
  e2e_wine "$ORVELLE_MAIL_SENDER" 127.0.0.1 "$(mail_port "$1")" starttls alarm "$2" orvelle@example.org "${3:-ich@example.org}" \
    --speichern || e2e_fail "could not store the mail account"
}
PRICE=2
change_page() {
  PRICE=$((PRICE + 1))
  abgleich_page preise "<p>Ein Brötchen kostet $PRICE Euro</p>"
}
# What the mail's text part shows as inserted, its legend ("[-entfernt-] {+neu+}") left out.
mail_change() {
  "$PYTHON" - "$1" <<'PY'
import email, email.policy, re, sys
message = email.message_from_bytes(open(sys.argv[1], "rb").read(), policy=email.policy.default)
text = message.get_body(("plain",)).get_content()
print(" ".join(m for m in re.findall(r"\{\+[^}]*\+\}", text) if m != "{+neu+}"))  # not the legend
PY
}
pushes() { [ -f "$RECEIVER/pushes.jsonl" ] && wc -l <"$RECEIVER/pushes.jsonl" || echo 0; }
REPORT="$ABGLEICH_DATA/bericht.htm"
waiting() { abgleich_sql "SELECT count(*) FROM deliveries WHERE state = 'waiting'"; }
# Mails and POSTs so far must be these numbers.
expect_sent() {
  [ "$(mail_count starttls)" = "$1" ] || e2e_fail "$3: $(mail_count starttls) mails arrived, expected $1"
  [ "$(pushes)" = "$2" ] || e2e_fail "$3: $(pushes) POSTs arrived, expected $2"
}

abgleich_page preise "<p>Ein Brötchen kostet 2 Euro</p>"
abgleich_store_list "$(printf 'Brötchenpreise\t%s\t1\t0\t0' "$URL")"
store_mail starttls "$PW"

# 1. The first check raises nothing; a change one mail and one POST; an unchanged pass nothing.
abgleich_run /JETZT || e2e_fail "the first run ended with an error"
expect_sent 0 0 "the first check"
change_page
abgleich_run /JETZT || e2e_fail "the run with a change ended with an error"
expect_sent 1 1 "a change"
abgleich_run /JETZT || e2e_fail "the unchanged run ended with an error"
expect_sent 1 1 "an unchanged pass after the change"
[ "$(abgleich_sql "SELECT count(*) FROM deliveries")" = 0 ] || e2e_fail "sent messages stayed in the queue"
"$PYTHON" - "$MAIL/starttls-1.eml" "$RECEIVER/pushes.jsonl" "$URL" <<'PY' || e2e_fail "the mail or the POST is not the change's (above)"
import email, email.header, email.policy, json, sys
message = email.message_from_bytes(open(sys.argv[1], "rb").read(), policy=email.policy.default)
problems = []
if message["Subject"] != "Orvelle: „Brötchenpreise“ hat sich geändert":
    problems.append("subject %r" % message["Subject"])
parts = {part.get_content_type(): part.get_content() for part in message.iter_parts()}
if "Ein Brötchen kostet [-2-] {+3+} Euro" not in parts.get("text/plain", ""):
    problems.append("text part: %r" % parts.get("text/plain"))
if "<del>2</del> <ins>3</ins>" not in parts.get("text/html", "") or sys.argv[3] not in parts.get("text/html", ""):
    problems.append("html part: %r" % parts.get("text/html"))
push = json.loads(open(sys.argv[2]).readline())
title = str(email.header.make_header(email.header.decode_header(push["title"])))
if title != "Seite geändert" or "Brötchenpreise" not in push["body"] or sys.argv[3] not in push["body"]:
    problems.append("push: %r" % push)
for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY

# 2. A mail account that fails: said at once and in the report, the POST goes anyway, and the mail
#    follows on the next pass once the account works again.
# server | password | recipients | what the notice says
FAILURES=(
  "starttls|falsch|ich@example.org|Der Mailserver hat die Anmeldung abgelehnt: 535"
  "starttls|$PW|niemand@example.org|Der Mailserver hat den Empfänger „niemand@example.org“ abgelehnt"
  "fremd|$PW|ich@example.org|Das Zertifikat des Mailservers ist nicht vertrauenswürdig"
  "tot|$PW|ich@example.org|Keine Verbindung zum Mailserver"
)
mails=1 posts=1 said=0
for row in "${FAILURES[@]}"; do
  IFS='|' read -r server password recipients expected <<<"$row"
  store_mail "$server" "$password" "$recipients"
  change_page
  abgleich_run /JETZT || e2e_fail "$server/$recipients: the run ended with an error"
  posts=$((posts + 1)) said=$((said + 1))
  expect_sent "$mails" "$posts" "$expected"
  abgleich_expect_logged $'Meldung\tAlarm nicht gesendet' "$said" "$expected"
  grep -qF "$expected" "$ABGLEICH_LOG" || e2e_fail "the notice does not say [$expected]: $(tail -n 1 "$ABGLEICH_LOG")"
  grep -qF "ließ sich nicht senden" "$REPORT" || e2e_fail "$expected: the report does not name the unsent mail"
  store_mail starttls "$PW"
  abgleich_run /JETZT || e2e_fail "$server/$recipients: the resend run ended with an error"
  mails=$((mails + 1))
  expect_sent "$mails" "$posts" "the resend after [$expected]"
  [ "$(waiting)" = 0 ] || e2e_fail "$expected: $(waiting) messages still wait after the resend"
  grep -qF "ließ sich nicht senden" "$REPORT" && e2e_fail "$expected: the report still names the mail after its resend"
  [ "$(mail_change "$MAIL/starttls-$mails.eml")" = "{+$PRICE+}" ] ||
    e2e_fail "$expected: the resent mail shows [$(mail_change "$MAIL/starttls-$mails.eml")], not the change to $PRICE"
done

# 3. A mail that could not be sent for a day is dropped with a word, never sent.
store_mail tot "$PW"
change_page
abgleich_run /JETZT || e2e_fail "the run with a dead mail server ended with an error"
posts=$((posts + 1))
abgleich_sql "UPDATE deliveries SET created = created - 90000 WHERE state = 'waiting'" >/dev/null
store_mail starttls "$PW"
abgleich_run /JETZT || e2e_fail "the run after a day ended with an error"
expect_sent "$mails" "$posts" "a mail a day old"
abgleich_expect_logged $'Meldung\tAlarm verworfen' 1 "a mail that could not be sent for a day"
grep -qF "ließ sich einen Tag lang nicht senden und wurde am" "$REPORT" || e2e_fail "the report does not name the dropped mail"

# 4. A run killed just after its mail went out: the next run sends the POST it had left, and the
#    mail not a second time.
change_page
ORVELLE_ABGLEICH_TEST_CRASH=Versand abgleich_run /JETZT && e2e_fail "the run asked to end while sending did not"
mails=$((mails + 1))
expect_sent "$mails" "$posts" "a run killed after its mail"
abgleich_run /JETZT || e2e_fail "the run after the kill ended with an error"
posts=$((posts + 1))
expect_sent "$mails" "$posts" "the run after the kill"
abgleich_expect_logged $'Meldung\tAlarm vielleicht nicht gesendet' 1 "a mail that was being sent when its run was killed"
grep -qF "wurde am" "$REPORT" && grep -qF "unterbrochen; damit sie nicht doppelt ankommt" "$REPORT" ||
  e2e_fail "the report does not name the interrupted mail"

# 5. Changes switched off for mail and push: a change sends nothing.
e2e_wine reg add "$SETTINGS" /v AlarmOnChange /t REG_DWORD /d 0 /f || e2e_fail "could not switch changes off"
change_page
abgleich_run /JETZT || e2e_fail "the run with changes switched off ended with an error"
expect_sent "$mails" "$posts" "a change with changes switched off"

# 6. The instance in the notification area sends too: "Jetzt prüfen" with a change.
e2e_wine reg add "$SETTINGS" /v AlarmOnChange /t REG_DWORD /d 1 /f || e2e_fail "could not switch changes on"
abgleich_start
e2e_wait_tray_icon
change_page
abgleich_choose "$ABGLEICH_MENU_CHECK_NOW"
sent_by_background() { [ "$(mail_count starttls)" = $((mails + 1)) ] && [ "$(pushes)" = $((posts + 1)) ]; }
e2e_wait_until 20 sent_by_background || expect_sent $((mails + 1)) $((posts + 1)) "\"Jetzt prüfen\" with a change"
abgleich_choose "$ABGLEICH_MENU_QUIT"
e2e_wait_until 10 abgleich_gone || e2e_fail "\"Beenden\" did not end the program"
expect_sent $((mails + 1)) $((posts + 1)) "the background instance's pass"
e2e_log "ok"
