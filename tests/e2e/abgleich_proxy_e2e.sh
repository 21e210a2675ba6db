#!/usr/bin/env bash
# The stored HTTP proxy (ProxyName0, ProxyPort0) carries every request of orvelle-abgleich.exe,
# and the stored login (LoginName2, LoginPW2 scrambled) answers the proxy's request for it. The
# page's host does not even exist: only the proxy can fetch it.
. "$(dirname "$0")/abgleich_lib.sh"
abgleich_setup
abgleich_start_server
printf 'nutzer:geheim' >"$ABGLEICH_WWW/proxy_login"
abgleich_page seite "<p>über den Proxy</p>"

KEY="$E2E_SETTINGS_KEY\\Orvelle"
e2e_wine reg add "$KEY" /v ProxyName0 /d " 127.0.0.1 " /f || e2e_fail "could not store ProxyName0"
e2e_wine reg add "$KEY" /v ProxyPort0 /d "$ABGLEICH_PORT" /f || e2e_fail "could not store ProxyPort0"
e2e_wine reg add "$KEY" /v LoginName2 /d nutzer /f || e2e_fail "could not store LoginName2"
printf 'geheim' >"$E2E_TMP/password.txt"
e2e_wine "$ORVELLE_SCRAMBLED_VALUE_WRITER" LoginPW2 "$(winepath -w "$E2E_TMP/password.txt")" ||
  e2e_fail "could not store LoginPW2"
ADDRESS="http://seite.invalid/seite"
abgleich_store_list "$(printf 'Hinter dem Proxy\t%s\t1\t0\t0' "$ADDRESS")"
before="$(e2e_reg_value "$KEY" TrackList)"

abgleich_run /JETZT || e2e_fail "/JETZT ended with an error"
# A proxy's request line holds the absolute address; WinHTTP may write the default port into it.
requests="$(sed -e 's|^GET http://seite.invalid:80/|GET http://seite.invalid/|' -e 's| host=.*$||' "$ABGLEICH_WWW/requests.log" 2>/dev/null)"
grep -qxF "GET $ADDRESS inm=- auth=- status=407" <<<"$requests" ||
  e2e_fail "the proxy saw no request for the page: [$requests]"
grep -qxF "GET $ADDRESS inm=- auth=Basic $(printf 'nutzer:geheim' | base64) status=200" <<<"$requests" ||
  e2e_fail "the stored login did not reach the proxy: [$requests]"
[ "$(abgleich_text "$ADDRESS" fetched)" = "über den Proxy" ] ||
  e2e_fail "the page fetched through the proxy was not stored"
# Orvelle's values are read, never written.
[ "$(e2e_reg_value "$KEY" TrackList)" = "$before" ] || e2e_fail "the stored watch list changed"
[ "$(e2e_reg_value "$KEY" ProxyName0)" = " 127.0.0.1 " ] || e2e_fail "ProxyName0 changed"
e2e_log "ok"
