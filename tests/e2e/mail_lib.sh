# Shared by the mail tests: the test's certificates and local SMTP servers (mail_server.py, Debian's
# aiosmtpd, loopback only). mail_start makes a root and two server certificates with openssl,
# makes the first root trusted in the test prefix for the run (trusted_root.exe; the second never
# is), starts the servers with their messages in $MAIL and sets mail_port. Needs E2E_TMP, E2E_LOG
# and E2E_CLEANUPS (e2e_lib.sh) and ORVELLE_TRUSTED_ROOT.

# Debian's python, where python3-aiosmtpd lives (a python3 of another install may come first).
PYTHON=/usr/bin/python3

# A certificate authority and its server certificate for 127.0.0.1.
mail_make_certificates() {
  local name=$1
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvelle Test $name" -keyout "$E2E_TMP/$name-ca.key" \
    -out "$E2E_TMP/$name-ca.pem" -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
    2>>"$E2E_TMP/openssl.log"
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$E2E_TMP/$name.key" -out "$E2E_TMP/$name.csr" 2>>"$E2E_TMP/openssl.log"
  printf 'subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n' >"$E2E_TMP/$name.ext"
  openssl x509 -req -in "$E2E_TMP/$name.csr" -CA "$E2E_TMP/$name-ca.pem" -CAkey "$E2E_TMP/$name-ca.key" -CAcreateserial \
    -days 2 -extfile "$E2E_TMP/$name.ext" -out "$E2E_TMP/$name.pem" 2>>"$E2E_TMP/openssl.log"
}

mail_cleanup() {
  [ -n "${MAIL_SERVER_PID:-}" ] && kill "$MAIL_SERVER_PID" 2>/dev/null
  e2e_wine "$ORVELLE_TRUSTED_ROOT" remove "$MAIL_ROOT_DER" || echo "$E2E_NAME: the test root stayed trusted" >&2
}

mail_start() {
  [ -n "${ORVELLE_TRUSTED_ROOT:-}" ] || e2e_fail "ORVELLE_TRUSTED_ROOT is not set (run through scripts/test.sh)"
  "$PYTHON" -c 'import aiosmtpd' 2>/dev/null || e2e_fail "python3-aiosmtpd is missing (scripts/setup.sh installs it)"
  MAIL="$E2E_TMP/mail"
  mkdir -p "$MAIL"
  mail_make_certificates vertraut || e2e_fail "openssl could not make the trusted certificates: $(tail -n 5 "$E2E_TMP/openssl.log")"
  mail_make_certificates fremd || e2e_fail "openssl could not make the foreign certificates: $(tail -n 5 "$E2E_TMP/openssl.log")"
  openssl x509 -in "$E2E_TMP/vertraut-ca.pem" -outform DER -out "$E2E_TMP/vertraut-ca.der"
  MAIL_ROOT_DER="$(winepath -w "$E2E_TMP/vertraut-ca.der" 2>>"$E2E_LOG")"
  E2E_CLEANUPS+=(mail_cleanup)
  e2e_wine "$ORVELLE_TRUSTED_ROOT" add "$MAIL_ROOT_DER" || e2e_fail "could not make the test root trusted in the prefix"
  "$PYTHON" "$(dirname "$0")/mail_server.py" "$MAIL" "$E2E_TMP/vertraut.pem" "$E2E_TMP/vertraut.key" \
    "$E2E_TMP/fremd.pem" "$E2E_TMP/fremd.key" >>"$E2E_LOG" 2>&1 &
  MAIL_SERVER_PID=$!
  e2e_wait_until 15 test -s "$MAIL/ports" || e2e_fail "the test's mail servers did not start"
}

# The port of the named server (starttls, tls, fremd, tot, ...).
mail_port() { awk -v name="$1" '$1 == name { print $2 }' "$MAIL/ports"; }
# How many messages the named server took.
mail_count() { ls "$MAIL" | grep -c "^$1-.*\.eml$" || true; }
