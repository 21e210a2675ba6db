#!/usr/bin/env bash
# The settings window's "Test senden" against a local push receiver: each stored address gets one
# POST, as text with a "Title" header or as JSON as the stored format says; a 307 is followed on
# the same host only, never to another one.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
KEY='HKCU\Software\Tamsel Software\Orvelle\Abgleich'
RECEIVER="$E2E_TMP/receiver"
mkdir -p "$RECEIVER"
python3 "$(dirname "$0")/push_receiver.py" "$RECEIVER" 127.0.0.1 127.0.0.2 >>"$E2E_LOG" 2>&1 &
RECEIVER_PID=$!
stop_receiver() { kill "$RECEIVER_PID" 2>/dev/null; e2e_wine reg delete "$KEY" /f || true; }
E2E_CLEANUPS+=(stop_receiver)
e2e_wait_until 10 test -s "$RECEIVER/port" || e2e_fail "the push receiver did not start"
PORT="$(cat "$RECEIVER/port")"
BASE="http://127.0.0.1:$PORT"

settings_window() { xdotool search --name '^Orvelle-Abgleich – Einstellungen$' 2>/dev/null | head -n 1; }
settings_open() { [ -n "$(settings_window)" ]; }
pushes() { [ -f "$RECEIVER/pushes.jsonl" ] && wc -l <"$RECEIVER/pushes.jsonl" || echo 0; }
pushes_at_least() { [ "$(pushes)" -ge "$1" ]; }
# Opens the window with the stored settings, presses "Test &senden" (Alt+S) and waits for the
# receiver to have the number of requests; then closes the window with Escape.
test_send() {
  abgleich_start /EINSTELLUNGEN
  e2e_wait_until 20 settings_open || e2e_fail "/EINSTELLUNGEN opened no window"
  xdotool windowactivate --sync "$(settings_window)" >/dev/null 2>&1 || true
  sleep 0.5
  xdotool key alt+s
  e2e_wait_until 20 pushes_at_least "$1" || e2e_fail "the receiver got $(pushes) requests, expected $1"
  sleep 1
  xdotool key Escape
  e2e_wait_until 10 abgleich_gone || e2e_fail "Escape did not close the settings window"
}
# The field of the receiver's record of the request to the path (the last one).
field() {
  python3 - "$RECEIVER/pushes.jsonl" "$1" "$2" <<'PY'
import json, sys
records = [json.loads(line) for line in open(sys.argv[1])]
match = [r for r in records if r["path"] == sys.argv[2]]
print(json.dumps(match[-1][sys.argv[3]]) if match else "none")
PY
}

TEXT='"Testnachricht von Orvelle-Abgleich. Kommt sie an, erreichen Sie die Alarme auf diesem Weg."'
e2e_wine reg add "$KEY" /v PushAddresses /t REG_MULTI_SZ /d "$BASE/text\\0$BASE/umleitung\\0$BASE/umgezogen" /f ||
  e2e_fail "could not store the push addresses"
e2e_wine reg add "$KEY" /v PushFormat /t REG_DWORD /d 0 /f || e2e_fail "could not store the push format"
test_send 4
[ "$(field /text body)" = "$TEXT" ] || e2e_fail "the text form's body is $(field /text body)"
[ "$(field /text title)" = '"Orvelle-Abgleich: Test"' ] || e2e_fail "the Title header is $(field /text title)"
[ "$(field /text type)" = '"text/plain; charset=utf-8"' ] || e2e_fail "the text form's type is $(field /text type)"
[ "$(field /angekommen body)" = "$TEXT" ] || e2e_fail "a 307 on the same host was not followed with the POST"
grep -q '"host": "127.0.0.2"' "$RECEIVER/pushes.jsonl" && e2e_fail "a 307 to another host was followed"

e2e_wine reg add "$KEY" /v PushAddresses /t REG_MULTI_SZ /d "$BASE/json" /f || e2e_fail "could not store the push address"
e2e_wine reg add "$KEY" /v PushFormat /t REG_DWORD /d 1 /f || e2e_fail "could not store the push format"
test_send 5
[ "$(field /json type)" = '"application/json; charset=utf-8"' ] || e2e_fail "the JSON form's type is $(field /json type)"
[ "$(field /json title)" = null ] || e2e_fail "the JSON form sent a Title header"
python3 - "$(field /json body)" "$TEXT" <<'PY' || e2e_fail "the JSON body is $(field /json body)"
import json, sys
body = json.loads(json.loads(sys.argv[1]))
assert body == {"title": "Orvelle-Abgleich: Test", "message": json.loads(sys.argv[2])}, body
PY
e2e_log "ok"
