#!/usr/bin/env bash
# A changed page whose address is long (2,083 characters here, more than ShellExecute under Wine
# takes) opens whole in the browser through the real shell open, not the test hook's log, and the
# companion's pass ends normally.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
e2e_record_browser_opens
abgleich_start_server
address="$(e2e_long_address 2083 "http://127.0.0.1:$ABGLEICH_PORT/a?q=")"
abgleich_page a "<p>$(abgleich_words aaa 50)</p>"
# alarm type 1: the entry and the page in the browser; threshold 0: any change
abgleich_store_list "$(printf 'Lang\t%s\t1\t1\t0' "$address")"

check_now() { wine "$ORVELLE_ABGLEICH_EXE" /JETZT >>"$E2E_LOG" 2>&1; }
check_now || e2e_fail "the first /JETZT ended with an error"
[ "$(abgleich_state "$address" result)" = first ] ||
  e2e_fail "the long address was not checked: result [$(abgleich_state "$address" result)]"
abgleich_page a "<p>$(abgleich_words bbb 50)</p>"
check_now || e2e_fail "the pass that found the change ended with an error (crashed?)"
e2e_wait_until 20 test -s "$E2E_BROWSER_OPENS" || e2e_fail "the changed page was not opened in the browser"
e2e_wait_until 5 e2e_browser_got "$address" ||
  e2e_fail "the browser was given $(wc -c <"$E2E_BROWSER_OPENS") bytes: $(head -c 200 "$E2E_BROWSER_OPENS")..."
e2e_log "ok"
