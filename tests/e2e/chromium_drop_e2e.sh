#!/usr/bin/env bash
# A link dragged from Chromium onto the watch list becomes a new entry named after the host: the
# drop crosses from X (XDND) into Wine's OLE drag and drop, as a user's drag from a Linux browser.
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup
command -v chromium >/dev/null || e2e_fail "chromium is not installed (scripts/setup.sh installs it)"

link="http://www.example.org/seite.html"
page="$E2E_TMP/page"
mkdir -p "$page" "$E2E_TMP/home"
cat >"$page/index.html" <<HTML
<!doctype html>
<html><head><meta charset="utf-8"><title>Ziehquelle</title></head>
<body style="margin:0; font: 32px sans-serif">
<p style="margin: 20px"><a href="$link" style="color: #0000ee">Beispielseite zum Ziehen</a></p>
</body></html>
HTML

# Orvelle logs the formats of every drop through OutputDebugStringW; Wine 8 writes that on its
# "seh" channel.
E2E_WINEDEBUG="-all,warn+seh" e2e_start_orvelle
e2e_wait_shown
[ -z "$(e2e_stored_watch_list)" ] || e2e_fail "the watch list is not empty at start"

# Chromium in its own session, so that it and all its helper processes end together; mapped
# after Orvelle, it lies above Wine's desktop. An application window at the top of the screen
# leaves the watch list (below the middle of the screen) uncovered.
setsid env HOME="$E2E_TMP/home" chromium --no-sandbox --test-type --no-first-run --disable-gpu \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$E2E_TMP/chromium" --window-position=0,0 --window-size=1000,240 \
  --app="file://$page/index.html" >>"$E2E_TMP/chromium.log" 2>&1 &
chromium_session=$!
stop_chromium() {
  kill -- -"$chromium_session" 2>/dev/null || return 0
  e2e_wait_until 5 eval '[ -z "$(pgrep -s "$chromium_session")" ]' ||
    pkill -KILL -s "$chromium_session" 2>/dev/null || true
}
E2E_CLEANUPS+=(stop_chromium)

# The link's box on the screen, once Chromium has painted it: the pixels of the link's colour.
find_link() {
  local shot="$E2E_TMP/screen.png" box
  import -window root "$shot" 2>>"$E2E_LOG" || return 1
  box="$(convert "$shot" -crop 1000x240+0+0 txt:- | awk '
    $3 == "#0000EE" { split($1, p, /[,:]/); x = p[1]; y = p[2]
      if (!n++) { x0 = x1 = x; y0 = y1 = y }
      if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y }
    END { if (n > 100) print int((x0 + x1) / 2), int((y0 + y1) / 2) }')"
  [ -n "$box" ] || return 1
  read -r LINK_X LINK_Y <<<"$box"
}
e2e_wait_until 40 find_link || { tail -n 20 "$E2E_TMP/chromium.log" >&2; e2e_fail "Chromium did not show the page"; }

e2e_window_geometry
target_x=$((CLIENT_X + E2E_WATCH_LIST[0]))
target_y=$((CLIENT_Y + E2E_WATCH_LIST[1]))
# Pressed on the link, moved in small steps (Chromium starts a drag past its threshold, Wine
# follows the pointer through XdndPosition), released over the watch list.
xdotool mousemove "$LINK_X" "$LINK_Y"
xdotool mousedown 1
for step in $(seq 1 30); do
  xdotool mousemove $((LINK_X + (target_x - LINK_X) * step / 30)) $((LINK_Y + (target_y - LINK_Y) * step / 30))
  sleep 0.03
done
xdotool mouseup 1

stored_entry() { [ -n "$(e2e_stored_watch_list)" ]; }
if ! e2e_wait_until 10 stored_entry; then
  offered="$(grep -a 'drop offers' "$E2E_LOG" | head -n 1)"
  e2e_fail "the drop added no entry to the stored watch list; ${offered:-no drop reached Orvelle}"
fi
expected="www.example.org | $link | 1 | 1 | 1"
stored="$(e2e_stored_watch_list)"
[ "$stored" = "$expected" ] || e2e_fail "the stored watch list is [$stored], expected [$expected]"
e2e_log "ok"
