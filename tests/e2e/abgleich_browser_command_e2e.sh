#!/usr/bin/env bash
# A changed page reaches the browser as one argument, whatever the registered http command looks
# like, and nothing in it is expanded: the http command here is a program that notes how its
# command line splits, run once through "cmd /c <program> %1" (unquoted) and once with an
# argument after "%1". The short address holds "&<program>&" (a second command for cmd), %ABC%
# (ABC is set) and ends in a backslash; eight long addresses on eight hosts, opened in one run,
# all arrive. The real shell open, not the test hook's log; the notices stay stored until shown.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
[ -n "${ORVELLE_COMMAND_LOGGER:-}" ] || e2e_fail "ORVELLE_COMMAND_LOGGER is not set (run through scripts/test.sh)"
COMMAND_LOG="$E2E_TMP/command.log"
ORVELLE_COMMAND_LOG="$(winepath -w "$COMMAND_LOG" 2>>"$E2E_LOG")"
export ORVELLE_COMMAND_LOG
export ABC=EXPANDIERT
LOGGER="$(winepath -w "$ORVELLE_COMMAND_LOGGER" 2>>"$E2E_LOG")"
KEY='HKCR\http\shell\open\command'
SAVED="$E2E_TMP/http-command.reg"
e2e_wine reg export 'HKCR\http' "$(winepath -w "$SAVED")" /y || e2e_fail "could not keep the http command"
restore_http_command() {
  e2e_wine reg delete "$KEY" /f || true
  e2e_wine reg import "$(winepath -w "$SAVED")" || echo "$E2E_NAME: the http command was not put back" >&2
}
E2E_CLEANUPS+=(restore_http_command)

short="http://127.0.0.1:9/a?b=1&$LOGGER&c=%ABC%&e=\\"
short_sent="${short/\%ABC\%/%AB%43%25}"
longs=()
for i in 1 2 3 4 5 6 7 8; do longs+=("$(e2e_long_address 2083 "http://127.0.0.$i:9/lang?q=")"); done
longs[1]="$(e2e_long_address 2083 "http://127.0.0.2:9/lang?q=%ABC%")"
long_sent=("${longs[@]}")
long_sent[1]="${longs[1]/\%ABC\%/%AB%43%25}"

# The page's key is made from the address as the list's reader writes it: "%&" and "%x" are
# no escapes, so their '%' is written "%25".
stored_address() { echo "${1/\%ABC\%/%ABC%25}"; }
# Each page's state holds a change's notice that asks for the browser, as a pass stores it
# before showing it; the pages are not due, so /EINMAL shows the notices without fetching. The
# first time as an earlier version's data folder held it (taken over on the first start), then
# in the database.
store_pending() {
  local address folder key list=()
  for address in "$@"; do
    list+=("$(printf 'Seite\t%s\t1\t1\t0' "$address")")
    if [ -f "$(abgleich_db)" ]; then
      key="$(abgleich_key "$(stored_address "$address")")"
      abgleich_sql "INSERT INTO pages (key, address, last_check, result) VALUES (?, ?, ?, 'first')
                    ON CONFLICT (key) DO UPDATE SET last_check = excluded.last_check" "$key" "$address" "$(date +%s)"
      abgleich_sql "INSERT OR REPLACE INTO notices (page, kind, open_browser, title, message)
                    VALUES (?, 'change', 1, 'Seite geändert', '„Seite“ hat sich geändert')" "$key"
      continue
    fi
    folder="$(abgleich_folder "$(stored_address "$address")")"
    mkdir -p "$folder"
    printf 'address=%s\nlast_check=%s\nresult=changed\nchange_size=5\npending=change\t1\tSeite geändert\t„Seite“ hat sich geändert\nend=1\n' \
      "$address" "$(date +%s)" >"$folder/zustand.txt"
  done
  abgleich_store_list "${list[@]}"
}
open_with() {
  e2e_wine reg add "$KEY" /ve /t REG_SZ /d "$1" /f || e2e_fail "could not register the http command"
  : >"$COMMAND_LOG"
  wine "$ORVELLE_ABGLEICH_EXE" /EINMAL >>"$E2E_LOG" 2>&1 || e2e_fail "/EINMAL with [$1] ended with an error"
}
# The lines the command noted, against the expected ones (in any order).
expect_noted() {
  local what="$1"
  shift
  if [ "$(sort "$COMMAND_LOG")" != "$(printf '%s\n' "$@" | sort)" ]; then
    echo "--- noted ---" >&2
    cut -c1-300 "$COMMAND_LOG" >&2
    e2e_fail "$what: the browser's command was not given each address as one argument"
  fi
  ! grep -q EXPANDIERT "$COMMAND_LOG" || e2e_fail "$what: %ABC% was expanded"
}

store_pending "$short" "${longs[@]}"
open_with "cmd /c $LOGGER %1"
expected=("$(printf '1\t%s' "$short_sent")")
for address in "${long_sent[@]}"; do expected+=("$(printf '1\t%s' "$address")"); done
expect_noted "cmd /c ... %1" "${expected[@]}"
[ -z "$(abgleich_state "$(stored_address "$short")" pending)" ] || e2e_fail "a shown notice stayed stored"

store_pending "$short" "${longs[1]}"
open_with "\"$LOGGER\" %1 --weiter"
expect_noted "... %1 --weiter" "$(printf '2\t%s\t--weiter' "$short_sent")" "$(printf '2\t%s\t--weiter' "${long_sent[1]}")"

# A browser that does not start: the notice says so, and so does the report, where it outlasts
# the balloon, while the change is unseen.
store_pending "$short"
open_with "\"C:\\nicht\\da\\browser.exe\" %1"
grep -q 'nicht im Browser öffnen' "$ABGLEICH_DATA/bericht.htm" || e2e_fail "the report does not say that the browser did not open"
e2e_log "ok"
