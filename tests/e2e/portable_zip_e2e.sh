#!/usr/bin/env bash
# The portable zip holds orvelle.exe, its companion orvelle-abgleich.exe, the help pages and a LIESMICH.txt that Windows' editors read
# (UTF-8 with a byte order mark, CRLF line ends) and that names the download tool's files and
# where the settings are kept; unpacked anywhere, with the download tool beside it, it starts.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup

zip="$ORVELLE_DIST_DIR/orvelle-$ORVELLE_VERSION-portable.zip"
[ -f "$zip" ] || e2e_fail "no $zip (the build makes it with zip: scripts/setup.sh installs zip)"

listing="$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')"
[ "$listing" = "LIESMICH.txt hilfe/index.htm hilfe/style.css orvelle-abgleich.exe orvelle.exe " ] ||
  e2e_fail "the zip holds: $listing"

unpacked="$E2E_TMP/USB-Stick/Orvelle"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
cmp -s "$unpacked/orvelle.exe" "$ORVELLE_EXE" || e2e_fail "the zip's orvelle.exe is not the one just built"
cmp -s "$unpacked/orvelle-abgleich.exe" "$ORVELLE_ABGLEICH_EXE" || e2e_fail "the zip's orvelle-abgleich.exe is not the one just built"

readme="$unpacked/LIESMICH.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || e2e_fail "LIESMICH.txt has no UTF-8 byte order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || e2e_fail "LIESMICH.txt is not UTF-8"
lines=$(wc -l <"$readme")
crlf=$(grep -c $'\r$' "$readme" || true)
[ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] || e2e_fail "LIESMICH.txt: $crlf of $lines lines end in CRLF"
for text in "Orvelle $ORVELLE_VERSION" orvelle-abgleich.exe "Mit Windows starten" wget.exe libeay32.dll ssleay32.dll \
            'HKEY_CURRENT_USER\Software\Tamsel Software\Orvelle'; do
  grep -qF -- "$text" "$readme" || e2e_fail "LIESMICH.txt does not mention $text"
done

# The download tool's files beside the program, where LIESMICH.txt advises to put them.
cp "$E2E_TMP/wget/"* "$unpacked/"
unset WINEPATH
ORVELLE_EXE="$unpacked/orvelle.exe" e2e_start_orvelle
e2e_wait_shown
e2e_wait_tray_icon
e2e_end_orvelle
e2e_log "ok"
