#!/usr/bin/env bash
# A pass sends several requests at once, but never two at once to one host and never two to one
# host less than two seconds apart; a host that must wait, or a server that answers one byte a
# second, holds back only its own pages. A change past the first five megabytes of a page is
# found. "Beenden" during a pass ends the program within a second or two with every finished
# page's state stored whole.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server 127.0.3.1 127.0.3.2 127.0.3.3 127.0.3.4
P="$ABGLEICH_PORT"

# --- Scheduling: three hosts of two pages each, listed host by host, and one slow page.
entries=()
for host in 1 2 3; do
  for n in 1 2; do
    abgleich_page "h${host}n$n" "<p>Seite $n von Host $host</p>"
    entries+=("$(printf 'H%s-%s\thttp://127.0.3.%s:%s/h%sn%s\t1\t0\t0' "$host" "$n" "$host" "$P" "$host" "$n")")
  done
done
abgleich_page langsam "<p>tröpfelt</p>"
touch "$ABGLEICH_WWW/langsam.trickle"
entries+=("$(printf 'Langsam\thttp://127.0.3.4:%s/langsam\t1\t0\t0' "$P")")
abgleich_store_list "${entries[@]}"
abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
[ "$(abgleich_state "http://127.0.3.4:$P/langsam" result)" = first ] ||
  e2e_fail "the slow page was not stored: $(abgleich_state "http://127.0.3.4:$P/langsam" detail)"
# The server logs a request once its answer is out, which may be a moment after the client has it.
logged_requests() { [ "$(wc -l <"$ABGLEICH_WWW/requests.log")" -ge "$1" ]; }
e2e_wait_until 5 logged_requests 7 || e2e_fail "the server logged $(wc -l <"$ABGLEICH_WWW/requests.log") requests, not 7"
python3 - "$ABGLEICH_WWW/requests.log" <<'PY' || e2e_fail "the requests broke the rules (see above)"
import collections, sys
by_host = collections.defaultdict(list)
for line in open(sys.argv[1]):
    fields = dict(f.split("=", 1) for f in line.split()[2:])
    by_host[fields["host"]].append((float(fields["start"]), float(fields["end"]), line.split()[1]))
ok = True
for host, spans in by_host.items():
    spans.sort()
    for (s1, e1, p1), (s2, e2, p2) in zip(spans, spans[1:]):
        if s2 < e1:
            print("two requests at once to %s: %s and %s" % (host, p1, p2)); ok = False
        elif s2 - e1 < 1.95:
            print("%s: %s only %.2f s after %s" % (host, p2, s2 - e1, p1)); ok = False
if not by_host.get("127.0.3.4"):
    print("the slow page was never served:\n" + open(sys.argv[1]).read())
    sys.exit(1)
slow = by_host["127.0.3.4"][0]
during = [p for h, spans in by_host.items() if h != "127.0.3.4" for s, e, p in spans if slow[0] < s < slow[1]]
if not during:
    print("no other page was served while the slow one trickled", slow, dict(by_host)); ok = False
if len(by_host["127.0.3.1"]) != 2:
    print("host 1 saw", by_host["127.0.3.1"]); ok = False
sys.exit(0 if ok else 1)
PY

# --- A change past 5 MB: 8 MB of text, one word near its end changed.
python3 - "$ABGLEICH_WWW/gross.html" alt <<'PY'
import sys
words = " ".join("wort%07d" % i for i in range(730000))
open(sys.argv[1], "w").write("<html><body><p>%s %s ende</p></body></html>" % (words, sys.argv[2]))
PY
BIG="http://127.0.3.1:$P/gross"
abgleich_store_list "$(printf 'Groß\t%s\t1\t0\t0' "$BIG")"
: >"$ABGLEICH_LOG"
abgleich_run /JETZT || e2e_fail "/JETZT on the large page ended with an error"
[ "$(abgleich_state "$BIG" result)" = first ] || e2e_fail "the large page was not stored: $(abgleich_state "$BIG" detail)"
sed -i 's/ alt ende/ neu ende/' "$ABGLEICH_WWW/gross.html"
abgleich_run /JETZT || e2e_fail "the second /JETZT on the large page ended with an error"
[ "$(abgleich_state "$BIG" result)" = changed ] || e2e_fail "the change near the end of 8 MB was not found: $(abgleich_state "$BIG" result)"
abgleich_expect_logged $'Meldung\tSeite geändert\t„Groß“ hat sich geändert: 6 Zeichen' 1 "the change past 5 MB"

# --- "Beenden" during a pass: fast pages are stored, slow ones are under way.
entries=()
for n in 1 2 3 4; do
  abgleich_page "schnell$n" "<p>schnell $n</p>"
  entries+=("$(printf 'Schnell%s\thttp://127.0.3.%s:%s/schnell%s\t1\t0\t0' "$n" "$n" "$P" "$n")")
done
abgleich_page zaeh "$(printf '<p>%0100d</p>' 0)"
touch "$ABGLEICH_WWW/zaeh.trickle"
entries+=("$(printf 'Zäh\thttp://127.0.3.4:%s/zaeh\t1\t0\t0' "$P")")
abgleich_store_list "${entries[@]}"
rm -rf "$ABGLEICH_DATA"
abgleich_start
stored_fast() { for n in 1 2 3 4; do [ "$(abgleich_state "http://127.0.3.$n:$P/schnell$n" end)" = 1 ] || return 1; done; }
e2e_wait_until 30 stored_fast || e2e_fail "the background instance did not check the fast pages"
e2e_wait_until 10 grep -q 'GET /zaeh' "$ABGLEICH_WWW/requests.log" && e2e_fail "the slow page ended before the test could stop the pass"
e2e_wait_tray_icon
abgleich_choose "$ABGLEICH_MENU_QUIT"
clicked=$(date +%s.%N)
e2e_wait_until 10 abgleich_gone || e2e_fail "\"Beenden\" did not end the program during a pass"
ended=$(date +%s.%N)
python3 -c "import sys; sys.exit(0 if $ended - $clicked < 3 else 1)" ||
  e2e_fail "\"Beenden\" took $(python3 -c "print(round($ended - $clicked, 1))") s during a pass"
for n in 1 2 3 4; do
  [ "$(abgleich_state "http://127.0.3.$n:$P/schnell$n" result)" = first ] ||
    e2e_fail "a finished page's check is not stored after \"Beenden\""
done
[ "$(abgleich_sql 'PRAGMA integrity_check')" = ok ] || e2e_fail "the database is damaged after \"Beenden\" during a pass"
e2e_log "ok"
