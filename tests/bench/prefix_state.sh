# Sourced by the companion's benches: Orvelle's settings and the companion's data folder in the
# Wine prefix, set aside in TMP before a bench writes its own and put back when it ends.
KEY='HKCU\Software\Tamsel Software\Orvelle'
DATA="$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")/Tamsel Software/Orvelle/Abgleich"

keep_prefix_state() {
  wine reg export "$KEY" "$(winepath -w "$TMP/settings.reg")" >/dev/null 2>&1 || true
  if [ -d "$DATA" ]; then mv "$DATA" "$TMP/data"; fi
}

put_back_prefix_state() {
  wine reg delete "$KEY" /f >/dev/null 2>&1
  [ -s "$TMP/settings.reg" ] && wine regedit /S "$(winepath -w "$TMP/settings.reg")" >/dev/null 2>&1
  rm -rf "$DATA"
  [ -d "$TMP/data" ] && mv "$TMP/data" "$DATA"
  rm -rf "$TMP"
}
