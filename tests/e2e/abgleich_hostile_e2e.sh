#!/usr/bin/env bash
# A fetch against servers that misbehave (tests/e2e/abgleich_hostile_server.py) is bounded and
# whole, or a failure that says why in German: one row per misbehaviour, all checked by one
# /JETZT. Then a change past the old 5 MB limit is found.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup

python3 "$(dirname "$0")/abgleich_hostile_server.py" "$ABGLEICH_WWW" 17 >>"$E2E_LOG" 2>&1 &
ABGLEICH_SERVER_PID=$!
e2e_wait_until 10 test -s "$ABGLEICH_WWW/port" || e2e_fail "the test's web server did not start"
P="$(cat "$ABGLEICH_WWW/port")"
abgleich_page ipv6 "<p>über IPv6</p>"

# name | address | result | the detail begins with (failed) or the text (fetched)
# Each row has a loopback address of its own, so that the two seconds between two requests to
# one host cost nothing. Where Windows and Wine differ, both answers are allowed ("a|b").
rows=(
  "Tröpfeln|http://127.0.0.1:$P/trickle|failed|Zeitüberschreitung: die Seite kam nicht binnen 120 Sekunden vollständig an"
  "Schweigen|http://127.0.0.2:$P/silent|failed|Zeitüberschreitung"
  "Kopfzeilen|http://127.0.0.3:$P/headers|failed|Zeitüberschreitung: keine vollständige Antwort des Servers binnen 30 Sekunden|die Kopfzeilen der Antwort sind zu lang"
  "Zu kurz|http://127.0.0.4:$P/short|failed|unvollständig übertragen"
  "Zurückgesetzt|http://127.0.0.5:$P/reset|failed|unvollständig übertragen: Verbindung vom Server zurückgesetzt"
  "Gepackt|http://127.0.0.6:$P/gzip|failed|die Seite kam gepackt (gzip) und ist so nicht lesbar"
  "Brotli|http://127.0.0.7:$P/br|failed|die Seite kam gepackt (br) und ist so nicht lesbar"
  "Abfrage|http://127.0.0.8:$P?q=1|first|Anfrage /?q=1"
  "IPv6|http://[::1]:$P/ipv6|first|über IPv6"
  "Port 0|http://127.0.0.9:0/x|failed|ungültiger Port in der Adresse (erlaubt sind 1 bis 65535)"
  "Port -1|http://127.0.0.9:-1/x|failed|ungültiger Port in der Adresse (erlaubt sind 1 bis 65535)"
  "Anmeldung|http://nutzer:geheim@127.0.0.10:$P/auth|first|angemeldet"
  "407|http://127.0.0.11:$P/login407|failed|die Seite verlangt eine Anmeldung (HTTP-Status 407)"
  # The login belongs to the host it was written for: not to a host a redirect leads to that
  # asks for one, nor along a redirect after it was sent.
  "Anmeldung woanders|http://nutzer:geheim@127.0.0.13:$P/redirect?to=http://127.0.0.14:$P/auth|failed|die Seite verlangt eine Anmeldung (HTTP-Status 401)"
  "Anmeldung weiter|http://nutzer:geheim@127.0.0.15:$P/auth-redirect?to=http://127.0.0.16:$P/ziel|first|am Ziel"
  # A stored ETag holding a CR is not sent (the server refuses a smuggled header).
  "ETag|http://127.0.0.17:$P/etag|changed|ohne Einschub"
)
abgleich_page ziel "<p>am Ziel</p>"
# The ETag row's page was fetched before: its texts and a state whose ETag was tampered with, as
# an earlier version's data folder held them (taken over into the database on the first start).
etag_folder="$(abgleich_folder "http://127.0.0.17:$P/etag")"
mkdir -p "$etag_folder"
printf 'alt' >"$etag_folder/abgerufen.txt"
printf 'alt' >"$etag_folder/gesehen.txt"
printf 'address=http://127.0.0.17:%s/etag\nlast_check=1\nresult=first\netag="x"\rX-Eingeschleust: 1\nfetched_hash=%s\nfetched_bytes=3\ntext_length=3\nend=1\n' \
  "$P" "$(basename "$(abgleich_folder alt)")" >"$etag_folder/zustand.txt"

list=()
for row in "${rows[@]}"; do
  IFS='|' read -r name address _ <<<"$row"
  list+=("$(printf '%s\t%s\t1\t0\t0' "$name" "$address")")
done
abgleich_store_list "${list[@]}"

started=$SECONDS
abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
took=$((SECONDS - started))
# The slowest rows end at their deadlines: 120 s, 30 s and 30 s one after the other.
[ "$took" -lt 230 ] || e2e_fail "the pass took $took s"

failures=()
for row in "${rows[@]}"; do
  IFS='|' read -r name address result expected alternative <<<"$row"
  got="$(abgleich_state "$address" result)"
  if [ "$result" = failed ]; then
    detail="$(abgleich_state "$address" detail)"
    if [ "$got" != failed ] || { [[ "$detail" != "$expected"* ]] && { [ -z "$alternative" ] || [[ "$detail" != "$alternative"* ]]; }; }; then
      failures+=("$name: result [$got], detail [$detail], expected failed [$expected]")
    fi
    text="$(abgleich_text "$address" fetched)"
    [ -z "$text" ] || failures+=("$name: a text was stored: ${text:0:80}")
  else
    text="$(abgleich_text "$address" fetched)"
    [ "$got" = "$result" ] && [ "$text" = "$expected" ] ||
      failures+=("$name: result [$got], text [$text], expected $result [$expected]")
  fi
done
# The address's login is sent when the page asks for it, not before.
grep -q '^/auth auth=- ' "$ABGLEICH_WWW/requests.log" && grep -q '^/auth auth=Basic bnV0emVyOmdlaGVpbQ== ' "$ABGLEICH_WWW/requests.log" ||
  failures+=("the address's login was not sent as asked: $(grep '^/auth' "$ABGLEICH_WWW/requests.log" | tr '\n' '|')")
grep -q '^/x ' "$ABGLEICH_WWW/requests.log" && failures+=("an address with port 0 or -1 reached a server")
grep -q ' auth=Basic .* host=127\.0\.0\.1[46]$' "$ABGLEICH_WWW/requests.log" &&
  failures+=("the login went to another host: $(grep 'host=127\.0\.0\.1[46]$' "$ABGLEICH_WWW/requests.log" | tr '\n' '|')")
grep -q '^/ziel auth=- .* host=127\.0\.0\.16$' "$ABGLEICH_WWW/requests.log" ||
  failures+=("the redirect after the login was not followed without it")
if ((${#failures[@]})); then
  printf '%s\n' "${failures[@]}" >&2
  e2e_fail "${#failures[@]} of the rows went wrong"
fi

# A change past the first 5 MB of a page is found: 6 MB of words, then one of the last changed.
big="http://127.0.0.12:$P/gross"
python3 -c "import sys; sys.stdout.write('<p>' + ' '.join('w%07d' % i for i in range(700000)) + '</p>')" >"$ABGLEICH_WWW/gross.html"
abgleich_store_list "$(printf 'Groß\t%s\t1\t0\t0' "$big")"
abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
[ "$(abgleich_state "$big" result)" = first ] || e2e_fail "the 6 MB page: result $(abgleich_state "$big" result)"
sed -i 's/w0699990/x0699990/' "$ABGLEICH_WWW/gross.html"
abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
[ "$(abgleich_state "$big" result)" = changed ] && [ "$(abgleich_state "$big" change_size)" = 16 ] ||
  e2e_fail "a change at 5.9 MB: result $(abgleich_state "$big" result), size $(abgleich_state "$big" change_size)"
e2e_log "ok"
