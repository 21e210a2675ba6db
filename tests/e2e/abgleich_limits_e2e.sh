#!/usr/bin/env bash
# The limits of a fetch: a redirect is followed, a circle of redirects ends after ten of them
# as a failure (no hang, no crash), and a page of 8 MB counts whole.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server 127.0.0.1 127.0.0.2 127.0.0.3
P=$ABGLEICH_PORT
abgleich_page ziel "<p>am Ziel</p>"
echo /ziel >"$ABGLEICH_WWW/um.redirect"
echo /kreis >"$ABGLEICH_WWW/kreis.redirect"
# 8 MB of words "w0000000" to "w0933332", one blank between them.
python3 -c "import sys; sys.stdout.write('<p>' + ' '.join('w%07d' % i for i in range(933333)) + '</p>')" >"$ABGLEICH_WWW/gross.html"
abgleich_store_list \
  "$(printf 'Umleitung\thttp://127.0.0.1:%s/um\t1\t0\t0' "$P")" \
  "$(printf 'Kreis\thttp://127.0.0.2:%s/kreis\t1\t0\t0' "$P")" \
  "$(printf 'Groß\thttp://127.0.0.3:%s/gross\t1\t0\t0' "$P")"

abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
[ "$(abgleich_text "http://127.0.0.1:$P/um" fetched)" = "am Ziel" ] ||
  e2e_fail "the redirect was not followed"
kreis="http://127.0.0.2:$P/kreis"
[ "$(abgleich_state "$kreis" result)" = failed ] || e2e_fail "a circle of redirects gave the result $(abgleich_state "$kreis" result)"
requests="$(grep -c '^GET /kreis ' "$ABGLEICH_WWW/requests.log")"
[ "$requests" = 11 ] || e2e_fail "the circle of redirects was followed $((requests - 1)) times, not 10"
text="$E2E_TMP/gross.txt"
abgleich_text_to "http://127.0.0.3:$P/gross" fetched "$text" || e2e_fail "the 8 MB page's text was not stored"
[ "$(tail -c 8 "$text")" = w0933332 ] || e2e_fail "the 8 MB page's text does not end with its last word"
[ "$(head -c 17 "$text")" = "w0000000 w0000001" ] || e2e_fail "the large page's text does not begin with its first words"
e2e_log "ok"
