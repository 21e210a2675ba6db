#!/usr/bin/env bash
# Alarm mails through SChannel against local SMTP servers (tests/e2e/mail_server.py, Debian's
# aiosmtpd, loopback only): alarm_mail_sender.exe sends one alarm mail per case and prints the
# outcome the settings window would show. The test makes a root and two server certificates with
# openssl; the first root is made trusted in the test prefix for the run (trusted_root.exe), the
# second never is. Cases: delivered over STARTTLS and over implicit TLS (subject decoded, both
# parts, both recipients) and with AUTH LOGIN, a wrong password, a refused recipient, an
# untrusted certificate, a certificate for another host, implicit TLS on a port that speaks plain
# SMTP, a dead port, a server that never answers, a password that would go in the clear, a
# server without STARTTLS, a server that slips a reply in before TLS begins, and a sealed
# password that no longer unseals; and the settings window's "Test-E-Mail senden" (its own
# message; a refused login said as for an alarm).
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/mail_lib.sh"
for var in ORVELLE_MAIL_SENDER WINEPREFIX; do
  [ -n "${!var:-}" ] || { echo "FAIL $E2E_NAME: $var is not set (run through scripts/test.sh)" >&2; exit 1; }
done

E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/orvelle-$E2E_NAME.XXXXXX")"
E2E_LOG="$E2E_TMP/wine.log"
: >"$E2E_LOG"
trap e2e_cleanup EXIT
mail_start
port() { mail_port "$1"; }

# Runs the sender; OUTPUT and STATUS hold what it printed and its exit code.
run_sender() {
  local status=0
  OUTPUT="$(wine "$ORVELLE_MAIL_SENDER" "$@" 2>>"$E2E_LOG" | tr -d '\r')" || status=$?
  STATUS=$status
}

PW='Geheim-ä1'
TO='ich@example.org,du@example.org'
# server | host | security | user | password | recipients | extra | exit | outcome (a prefix of it)
CASES=(
  "starttls|127.0.0.1|starttls|alarm|$PW|$TO||0|gesendet"
  "tls|127.0.0.1|tls|alarm|$PW|$TO||0|gesendet"
  "login|127.0.0.1|starttls|alarm|$PW|$TO||0|gesendet"
  "starttls|127.0.0.1|starttls|alarm|falsch|$TO||1|Der Mailserver hat die Anmeldung abgelehnt: 535 5.7.8 Authentication credentials invalid"
  "starttls|127.0.0.1|starttls|alarm|$PW|ich@example.org,niemand@example.org||1|Der Mailserver hat den Empfänger „niemand@example.org“ abgelehnt: 550 5.1.1 <niemand@example.org>: Recipient address rejected"
  "fremd|127.0.0.1|starttls|alarm|$PW|$TO||1|Das Zertifikat des Mailservers ist nicht vertrauenswürdig"
  "andere|127.0.0.2|starttls|alarm|$PW|$TO||1|Das Zertifikat des Mailservers gilt nicht für „127.0.0.2“."
  "starttls|127.0.0.1|tls|alarm|$PW|$TO||1|Der Mailserver antwortete an diesem Port unverschlüsselt: bitte STARTTLS statt SSL/TLS wählen"
  "tot|127.0.0.1|starttls|alarm|$PW|$TO||1|Keine Verbindung zum Mailserver „127.0.0.1:PORT“: die Verbindung wurde abgewiesen."
  "stumm|127.0.0.1|starttls|alarm|$PW|$TO||1|Der Mailserver antwortete nicht rechtzeitig."
  "klartext|127.0.0.1|none|alarm|$PW|$TO||1|Ohne Verschlüsselung sendet Orvelle kein Kennwort."
  "klartext|127.0.0.1|starttls|alarm|$PW|$TO||1|Der Mailserver bietet keine Verschlüsselung (STARTTLS) an"
  "vorlaut|127.0.0.1|starttls|alarm|$PW|$TO||1|Der Mailserver antwortete unerwartet: Daten vor der Verschlüsselung."
  "starttls|127.0.0.1|starttls|alarm|$PW|$TO|--verdorbenes-kennwort|1|Das gespeicherte Kennwort des E-Mail-Kontos lässt sich nicht lesen"
  "tls|127.0.0.1|tls|alarm|$PW|$TO|--testmail|0|gesendet"
  "starttls|127.0.0.1|starttls|alarm|falsch|$TO|--testmail|1|Der Mailserver hat die Anmeldung abgelehnt: 535"
)
failures=()
for row in "${CASES[@]}"; do
  IFS='|' read -r server host security user password recipients extra status expected <<<"$row"
  p="$(port "$server")"
  expected="${expected//PORT/$p}"
  before="$(ls "$MAIL" | grep -c '\.eml$' || true)"
  run_sender "$host" "$p" "$security" "$user" "$password" orvelle@example.org "$recipients" $extra
  case "$OUTPUT" in
    "$expected"*) ;;
    *) failures+=("$server/$security/$password: printed '$OUTPUT', expected '$expected...'"); continue ;;
  esac
  [ "$STATUS" = "$status" ] || failures+=("$server/$security: exit code $STATUS, expected $status")
  after="$(ls "$MAIL" | grep -c '\.eml$' || true)"
  if [ "$status" = 0 ] && [ "$after" != "$((before + 1))" ]; then failures+=("$server: no mail arrived"); fi
  if [ "$status" != 0 ] && [ "$after" != "$before" ]; then failures+=("$server/$security: a mail arrived after a failure"); fi
done

# Only the TLS servers ever saw a login: the plain one, the foreign, the other host's and the
# one that slipped in a reply none (nor any command after its STARTTLS).
if grep -E '^(klartext|fremd|andere|vorlaut) ' "$MAIL/auth.log" 2>/dev/null; then
  failures+=("a login reached a server it must not reach (above)")
fi
grep -qx 'login LOGIN alarm ok' "$MAIL/auth.log" || failures+=("no login with AUTH LOGIN where PLAIN was not offered")

# Each delivered mail as a mail program reads it.
for eml in "$MAIL"/starttls-1.eml "$MAIL"/tls-1.eml; do
  [ -f "$eml" ] || { failures+=("no $(basename "$eml")"); continue; }
  "$PYTHON" - "$eml" "${eml%.eml}.rcpt" <<'PY' || failures+=("$(basename "$eml") is not the expected alarm mail (above)")
import email, email.policy, sys

raw = open(sys.argv[1], "rb").read()
message = email.message_from_bytes(raw, policy=email.policy.default)
problems = []
if message["Subject"] != "Orvelle: „Brötchenpreise“ hat sich geändert":
    problems.append("subject %r" % message["Subject"])
for name in ("Date", "Message-ID", "From", "To"):
    if not message[name]:
        problems.append("no %s header" % name)
if message.get_content_type() != "multipart/alternative":
    problems.append("content type %s" % message.get_content_type())
parts = {part.get_content_type(): part.get_content() for part in message.iter_parts()}
text, html = parts.get("text/plain", ""), parts.get("text/html", "")
if "Ein Brötchen kostet [-2-] {+3+} Euro" not in text:
    problems.append("the text part lacks the change:\n" + text)
if "<del>2</del> <ins>3</ins>" not in html or '<a href="http://127.0.0.1/preise">' not in html:
    problems.append("the html part lacks the change or the link:\n" + html)
if any(len(line) > 78 for line in raw.split(b"\r\n")) or b"\n" in raw.replace(b"\r\n", b""):
    problems.append("a line longer than 78 or a bare line break")
recipients = open(sys.argv[2]).read().split()
if recipients != ["ich@example.org", "du@example.org"]:
    problems.append("recipients %s" % recipients)
for p in problems:
    print("  " + p)
sys.exit(1 if problems else 0)
PY
done

# "Test-E-Mail senden" sent its own message, not an alarm.
"$PYTHON" - "$MAIL" <<'PY' || failures+=("the test button's mail is missing or not a test mail")
import email, email.policy, glob, sys
subjects = [email.message_from_bytes(open(f, "rb").read(), policy=email.policy.default)["Subject"]
            for f in glob.glob(sys.argv[1] + "/tls-*.eml")]
sys.exit(0 if "Orvelle: Test-E-Mail" in subjects else 1)
PY

if ((${#failures[@]})); then
  printf '  %s\n' "${failures[@]}" >&2
  e2e_fail "${#failures[@]} of the mail cases went wrong (above)"
fi
e2e_log "all ${#CASES[@]} cases passed"
