#!/usr/bin/env bash
# The report as a browser reads it: orvelle-abgleich.exe checks three pages of a local server
# twice (one changes and brings markup as visible text, one fails), then headless Chromium opens
# bericht.htm at an entry's anchor and hands back its DOM. The unseen change comes first, the
# failing page second, the quiet one last; the anchor names the changed entry; the change shows
# its deleted and inserted words; each strip shows the two checks; and no element of the DOM came
# from a page's text or an entry's name.
. "$(dirname "$0")/abgleich_lib.sh"
command -v chromium >/dev/null || { echo "$E2E_NAME: chromium is missing (scripts/setup.sh installs it)" >&2; exit 1; }
abgleich_setup
abgleich_start_server 127.0.0.1 127.0.0.2 127.0.0.3
P=$ABGLEICH_PORT
QUIET="http://127.0.0.1:$P/ruhig" CHANGING="http://127.0.0.2:$P/preise" FAILING="http://127.0.0.3:$P/wackel"

abgleich_page ruhig "<p>immer dasselbe</p>"
abgleich_page preise "<p>Brot kostet 2 Euro, Milch kostet 1 Euro.</p>"
abgleich_page wackel "<p>noch da</p>"
# List order: quiet, changing, failing. The names bring markup too.
abgleich_store_list \
  "$(printf 'Ruhig <i>kursiv</i>\t%s\t1\t0\t0' "$QUIET")" \
  "$(printf '<b>Preise</b> <img src=x>\t%s\t1\t0\t0' "$CHANGING")" \
  "$(printf 'Wackel <svg><rect/></svg>\t%s\t1\t0\t0' "$FAILING")"
abgleich_run /JETZT || e2e_fail "the first /JETZT ended with an error"

# The page's visible text now holds markup (written as entities, so it is text, not tags).
abgleich_page preise "<p>Brot kostet 3 Euro &lt;img src=x onerror=alert(1)&gt; &lt;b&gt;fett&lt;/b&gt;, Milch kostet 1 Euro.</p>"
abgleich_fail_page wackel 500
abgleich_run /JETZT || e2e_fail "the second /JETZT ended with an error"
abgleich_expect_logged $'Meldung\tSeite geändert' 1 "the change of the prices"

REPORT="$ABGLEICH_DATA/bericht.htm"
[ -s "$REPORT" ] || e2e_fail "no report was written"
[ -n "$(abgleich_sql "SELECT html FROM changes JOIN pages ON changes.id = pages.unseen_change WHERE pages.key = ?" "$(abgleich_key "$CHANGING")")" ] ||
  e2e_fail "the check stored no unseen change for the changed page"
key() { abgleich_key "$1"; }
ANCHOR="e-$(key "$CHANGING")"

profile="$E2E_TMP/chromium-profile"
rm -rf "$profile"
timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync --user-data-dir="$profile" \
  --dump-dom "file://$REPORT#$ANCHOR" >"$E2E_TMP/dom.html" 2>>"$E2E_LOG" || e2e_fail "Chromium could not open the report"

python3 - "$E2E_TMP/dom.html" "e-$(key "$CHANGING")" "e-$(key "$FAILING")" "e-$(key "$QUIET")" <<'PY' || e2e_fail "the report as Chromium read it is wrong (above)"
import html.parser, sys

dom_file, *expected_order = sys.argv[1:]
# What the report's template writes; anything else came from outside.
TEMPLATE = {"html", "head", "meta", "title", "style", "body", "h1", "h2", "p", "ul", "li", "a", "div",
            "section", "table", "thead", "tbody", "tr", "th", "td", "strong", "span", "br", "del", "ins",
            "details", "summary", "svg", "rect"}

class Dom(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags, self.entries, self.stack, self.text = [], [], [], {}
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        attrs = dict(attrs)
        if tag == "tbody" and attrs.get("id"):
            self.entries.append(attrs["id"])
        self.stack.append(tag)
    def handle_endtag(self, tag):
        while self.stack and self.stack.pop() != tag:
            pass
    def handle_data(self, data):
        for tag in ("del", "ins", "strong"):
            if tag in self.stack:
                self.text[tag] = self.text.get(tag, "") + data

dom = Dom()
dom.feed(open(dom_file, encoding="utf-8").read())
problems = []
stray = sorted(set(dom.tags) - TEMPLATE)
if stray:
    problems.append("elements that came from outside: %s" % stray)
if dom.entries != expected_order:
    problems.append("entries in the order %s, expected %s" % (dom.entries, expected_order))
if "<b>Preise</b> <img src=x>" not in dom.text.get("strong", ""):
    problems.append("the changed entry's name is not shown as text: %r" % dom.text.get("strong"))
inserted = dom.text.get("ins", "")
if "2" not in dom.text.get("del", "") or "onerror=alert(1)>" not in inserted or "<b>fett</b>" not in inserted:
    problems.append("the change shows deleted %r and inserted %r" % (dom.text.get("del"), dom.text.get("ins")))
# Each entry's strip: its baseline and one mark for each of the two checks.
if dom.tags.count("rect") != 3 * 3:
    problems.append("%d marks in the history strips, expected 9" % dom.tags.count("rect"))
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
grep -q "id=\"$ANCHOR\"" "$REPORT" || e2e_fail "the report has no entry with the anchor $ANCHOR"
e2e_log "ok"
