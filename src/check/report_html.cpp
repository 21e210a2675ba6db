/*
 * Builds the report as one static HTML page in UTF-16. ComposeReport writes the head with the
 * inline stylesheet, then the counts from AppendSummary, then up to three sections filled by
 * AppendSection and AppendEntry. Anchors are given to the entries in list order first. Only then
 * are the entries sorted by ReportOrder and split by SectionOf, so an entry's anchor does not
 * depend on where it is shown. HasUnseenChange (a changeSize above zero) decides both an entry's
 * section and the extra rows it gets. BelowThresholdText separates unseen changes that reached
 * their entry's alarm threshold from those that did not. Outside text passes through EscapeHtml,
 * while changeHtml and the history parts go in as ready HTML.
 */
#include "check/report_html.h"

#include "check/change_threshold.h"
#include "check/entry_choices.h"
#include "check/german_number.h"

#include <algorithm>
#include <map>

namespace orvelle::check {
namespace {

// The page's whole stylesheet, written inline into its style element. Its class names must match
// the ones AppendEntry, AppendSection and AppendSummary write. "tbody:target" marks the entry
// whose anchor the page was opened at, which is why each entry is one tbody that carries its
// anchor as its id.
constexpr std::u16string_view kStyle =
    u"body{font-family:\"Segoe UI\",Tahoma,sans-serif;margin:1.5em auto;padding:0 1.5em;color:#222;"
    u"max-width:72em;line-height:1.45}"
    u"h1{font-size:1.5em;color:#173e6e;margin:0 0 .2em}"
    u"h2{font-size:1.15em;color:#173e6e;margin:1.8em 0 .5em;border-bottom:2px solid #d5deea;padding-bottom:.2em}"
    u"p.stand{color:#555;margin:0 0 1em}"
    u"ul.uebersicht{list-style:none;padding:0;margin:0 0 1em;display:flex;flex-wrap:wrap;gap:.6em}"
    u"ul.uebersicht li{border:1px solid #c9d4e2;border-left-width:5px;border-radius:3px;padding:.45em .8em;"
    u"background:#f4f7fb}"
    u"ul.uebersicht li.neu{border-color:#1f5fa8}ul.uebersicht li.kaputt{border-color:#c0392b}"
    u"ul.uebersicht a{color:#173e6e;font-weight:600}"
    u"p.legende{font-size:.9em;color:#555}"
    u"table{border-collapse:collapse;width:100%}"
    u"th,td{border-bottom:1px solid #d3d9e2;padding:.45em .6em;text-align:left;vertical-align:top}"
    u"thead th{background:#e8eef6;border-bottom:2px solid #aab8cc;font-weight:600}"
    u"tbody:target td{background:#fff6cc}"
    u"td.eintrag{width:30%}td.eintrag strong{display:block}"
    u"td.eintrag a,td.eintrag span.adresse{font-size:.9em;overflow-wrap:anywhere}a{color:#1f5fa8}"
    u"td.zeit{white-space:nowrap}td.verlauf{width:182px}"
    u"tr.aenderung td{padding-top:0}"
    u".hinweis{color:#8a4b00;font-size:.9em}.fehler{color:#a00000}.groesse{font-weight:600}"
    u"div.unterschied{line-height:1.7;border-left:4px solid #1f5fa8;padding:.1em 0 .1em .8em;overflow-wrap:anywhere}"
    u"ins{background:#d4f4d4;text-decoration:none}del{background:#f8d4d4;color:#5c0000}.aus{color:#777}"
    u"details.lang{margin:.3em 0}details.lang summary{cursor:pointer;color:#1f5fa8}"
    u"tr.frueher td{padding-top:0}details.frueher>summary{cursor:pointer;color:#1f5fa8;font-size:.9em}"
    u"ol.frueher{list-style:none;margin:.3em 0;padding:0 0 0 1.2em}ol.frueher li{margin:.2em 0}"
    u"ol.frueher li.ohne{padding-left:1.05em}"
    u"ol.frueher summary{cursor:pointer}ol.frueher .zeit{display:inline-block;min-width:9em}"
    u"ol.frueher div.unterschied{margin:.3em 0 .6em}details.frueher>p{margin:.3em 0 .3em 1.2em}"
    u"svg.streifen{display:block}svg .grund{fill:#d0d6de}svg .u{fill:#9aa4b0}svg .c{fill:#1f5fa8}"
    u"svg .f{fill:#c0392b}"
    // Narrow (a small window, or a large zoom): each entry's cells one under the other.
    u"@media (max-width:50em){body{padding:0 .8em}thead{display:none}table,tbody,tr,td{display:block;width:auto}"
    u"td,td.eintrag,td.verlauf{border:0;padding:.15em .3em;width:auto}tbody{border-bottom:1px solid #d3d9e2;padding:.5em 0}"
    u"td.zeit::before{content:\"Letzte Prüfung: \";color:#555}}"
    u"@media print{body{max-width:none;margin:0;padding:0;font-size:10pt}"
    u"*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    u"a{color:inherit;text-decoration:none}tbody{break-inside:avoid}h2{break-after:avoid}"
    u"tbody:target td{background:none}ul.uebersicht li{background:none}"
    u"ins{text-decoration:underline}details.lang summary{color:inherit}}"
    // Printed, a folded run shows what it holds; where a browser cannot, its summary still says
    // how large it is.
    u"@media print{details.lang::details-content{content-visibility:visible;display:contents}}";

// German text for the last check's result. For Failed and NotCheckable, state.detail is appended
// unescaped, because the caller escapes the whole returned text.
std::u16string ResultText(const PageState& state) {
    switch (state.result) {
    case CheckResult::Never: return u"noch nicht geprüft";
    case CheckResult::First: return u"erstmals abgerufen";
    case CheckResult::Unchanged: return u"unverändert";
    case CheckResult::Changed: return u"geändert";
    case CheckResult::Failed: return u"Fehler: " + state.detail;
    case CheckResult::NotCheckable: return u"nicht prüfbar: " + state.detail;
    }
    // Reached only for a value outside the listed enumerators; it gives an empty result text.
    return {};
}

// When the unseen change was found: its last check with a change, else the last check.
std::int64_t ChangeTime(const PageState& state) {
    // Walks the history from its end backwards, so the first Changed record met there gives the
    // time.
    for (auto it = state.history.rbegin(); it != state.history.rend(); ++it)
        if (it->outcome == CheckRecord::Outcome::Changed) return it->time;
    return state.lastCheck;
}

// A failingSince of zero counts as unknown, and the last check's time is used instead.
std::int64_t FailingSince(const PageState& state) { return state.failingSince ? state.failingSince : state.lastCheck; }

// "3,4 %" of the page, in tenths of a percent cut off, never rounded up: 19.98 % shows as
// "19,9 %", so a share never seems to reach a threshold (2 %, 20 %) that it missed. Empty when the
// page's length is not known.
std::u16string ShareText(std::size_t changeSize, std::size_t textLength) {
    // A zero length would divide by zero. The empty result makes AppendEntry leave out the
    // parenthesis.
    if (textLength == 0) return {};
    // Integer division cuts off the remainder: 1,998 changed characters of 10,000 give
    // 1998*1000/10000 = 199 per mille.
    const std::size_t permille = changeSize * 1000 / textLength;
    // Below one per mille, for example 5 of 10,000, the text says "unter 0,1 %" instead of showing
    // "0,0 %".
    if (permille == 0) return u"unter 0,1\u00a0% der Seite";
    // The whole percent comes from permille/10 and the single tenths digit from permille%10: 199
    // gives "19" + "," + "9", which is "19,9 %".
    return GroupedNumber(permille / 10) + u"," + static_cast<char16_t>(u'0' + permille % 10) + u"\u00a0% der Seite";
}

// The threshold an entry's change stays below, with what it asks for; empty when it is reached.
std::u16string BelowThresholdText(const ReportEntry& entry) {
    const PageState& state = entry.state;
    // The test itself lives in ReachesThreshold. When it reports the threshold as reached, nothing
    // is marked.
    if (ReachesThreshold(entry.alarmThreshold, state.changeSize, state.textLength)) return {};
    switch (entry.alarmThreshold) {
    case kSmallChanges:
        return u"unter der Schwelle „Alarm bei geringen Änderungen“ (ab 100 Zeichen oder 2\u00a0% der Seite): kein Alarm";
    case kLargeChanges:
        return u"unter der Schwelle „Alarm bei großen Änderungen“ (ab 1.000 Zeichen oder 20\u00a0% der Seite): kein Alarm";
    // Any threshold other than these two gives empty text, so such an entry never counts as below
    // its threshold.
    default: return {};
    }
}

// Only an entry with an unseen change can be below its threshold. AppendSummary counts such
// entries apart from the changes that raised an alarm.
bool BelowThreshold(const ReportEntry& entry) { return HasUnseenChange(entry) && !BelowThresholdText(entry).empty(); }

// The singular is used only for exactly one. Zero takes the plural form, as in "0 von 0
// Einträgen".
std::u16string Counted(std::size_t count, std::u16string_view one, std::u16string_view many) {
    return GroupedNumber(count) + u" " + std::u16string(count == 1 ? one : many);
}

// An entry paired with the anchor computed for it in list order. The pointer refers into the
// vector passed to ComposeReport, so that vector must outlive the sections.
struct Shown {
    const ReportEntry* entry;
    std::u16string anchor;
};

// Writes one tbody per entry. Its first row holds the name with address or link, the last check's
// time, the result and the history strip. A second row holds the unseen change's words, if there
// is an unseen change, and a third the earlier changes, if there are any. The colspan of 4 matches
// the four header columns that AppendSection writes.
void AppendEntry(const Shown& shown, const TimeText& timeText, std::u16string& html) {
    const ReportEntry& entry = *shown.entry;
    const PageState& state = entry.state;
    html += u"<tbody id=\"" + shown.anchor + u"\">\n<tr><td class=\"eintrag\"><strong>" + EscapeHtml(entry.name) +
            u"</strong>";
    if (entry.link.empty())
        html += u"<span class=\"adresse\">" + EscapeHtml(entry.address) + u"</span>";
    else
        html += u"<a href=\"" + EscapeHtml(entry.link) + u"\">" + EscapeHtml(entry.address) + u"</a>";
    // A lastCheck of zero means the page was never checked, so the cell shows "nie".
    html += u"</td><td class=\"zeit\">" + (state.lastCheck ? EscapeHtml(timeText(state.lastCheck)) : u"nie") + u"</td>";
    const bool failed = state.result == CheckResult::Failed;
    html += u"<td class=\"ergebnis\">";
    // With an unseen change, the result cell opens with the change's size, its share of the page
    // and the time it was found.
    if (HasUnseenChange(entry)) {
        html += u"<span class=\"groesse\">" + GroupedNumber(state.changeSize) + u" Zeichen ungesehen geändert</span>";
        const std::u16string share = ShareText(state.changeSize, state.textLength);
        if (!share.empty()) html += u" (" + share + u")";
        html += u", gefunden " + EscapeHtml(timeText(ChangeTime(state)));
        const std::u16string below = BelowThresholdText(entry);
        if (!below.empty()) html += u"<br><span class=\"hinweis\">" + below + u"</span>";
        // The last check's own result only where it says more than the change.
        if (state.result != CheckResult::Changed) html += u"<br>";
    }
    // The result span is written when there is no unseen change, or when the last check ended
    // other than Changed. An unseen change followed by Unchanged gives "letzte Prüfung: keine
    // weitere Änderung". An unseen change followed by Failed gives the failure with its run.
    if (!HasUnseenChange(entry) || state.result != CheckResult::Changed) {
        html += failed ? u"<span class=\"fehler\">" : u"<span>";
        // Under an unseen change, the last check's result says what it found after the change.
        if (HasUnseenChange(entry)) html += u"letzte Prüfung: ";
        html += HasUnseenChange(entry) && state.result == CheckResult::Unchanged ? u"keine weitere Änderung"
                                                                                  : EscapeHtml(ResultText(state));
        if (failed) {
            html += u" (";
            // The count appears only from the second failure in a row. A single failure shows only
            // "seit ...".
            if (state.failuresInRow > 1) html += GroupedNumber(static_cast<std::size_t>(state.failuresInRow)) + u"-mal nacheinander, ";
            html += u"seit " + EscapeHtml(timeText(FailingSince(state))) + u")";
        }
        html += u"</span>";
    }
    for (const auto& note : entry.notes) html += u"<br><span class=\"hinweis\">" + EscapeHtml(note) + u"</span>";
    // An address that cannot be checked has no history, and never will.
    html += u"</td><td class=\"verlauf\">" +
            (state.result == CheckResult::NotCheckable ? u"<span class=\"aus\">–</span>" : HistoryStrip(state.history, timeText)) +
            u"</td></tr>\n";
    if (HasUnseenChange(entry)) {
        html += u"<tr class=\"aenderung\"><td colspan=\"4\">";
        // The stored changeHtml is inserted without escaping. When it is absent, a note explains
        // that the words will appear with the page's next change.
        html += entry.changeHtml ? *entry.changeHtml
                                 : u"<p class=\"hinweis\">Die gelöschten und eingefügten Wörter dieser Änderung liegen "
                                   u"nicht vor; sie erscheinen mit der nächsten Änderung der Seite.</p>\n";
        html += u"</td></tr>\n";
    }
    // Every entry of a page shows the page's history, as each shows its unseen change; the
    // history carries no ids, so the anchors stay the entries' own.
    if (!entry.earlierChanges.empty())
        html += u"<tr class=\"frueher\"><td colspan=\"4\">" +
                EarlierChangesHtml(entry.earlierChanges, entry.earlierChangesKept, timeText) + u"</td></tr>\n";
    html += u"</tbody>\n";
}

// An empty list writes nothing at all, so no heading or empty table appears. The id must match the
// summary's links ("#aenderungen", "#fehler"). The intro is inserted unescaped, so callers pass
// fixed HTML.
void AppendSection(std::u16string_view id, std::u16string_view title, std::u16string_view intro,
                   const std::vector<Shown>& entries, const TimeText& timeText, std::u16string& html) {
    if (entries.empty()) return;
    html += u"<section id=\"" + std::u16string(id) + u"\">\n<h2>" + std::u16string(title) + u"</h2>\n";
    html += intro;
    html += u"<table>\n<thead><tr><th>Eintrag</th><th>Letzte Prüfung</th><th>Ergebnis</th>"
            u"<th>Verlauf</th></tr></thead>\n";
    for (const Shown& shown : entries) AppendEntry(shown, timeText, html);
    html += u"</table>\n</section>\n";
}

void AppendSummary(const std::vector<ReportEntry>& entries, const TimeText& timeText, std::u16string& html) {
    // A single pass over all entries. "checked" counts entries with a nonzero lastCheck that are
    // not NotCheckable.
    std::size_t checked = 0, notCheckable = 0, changed = 0, below = 0, failing = 0;
    std::int64_t oldestFailure = 0;
    for (const ReportEntry& entry : entries) {
        // An address the companion cannot fetch was looked at, not checked.
        if (entry.state.result == CheckResult::NotCheckable) ++notCheckable;
        else if (entry.state.lastCheck) ++checked;
        switch (SectionOf(entry)) {
        // Increments either below or changed, whichever the conditional picks as its operand.
        case ReportSection::UnseenChange: ++(BelowThreshold(entry) ? below : changed); break;
        case ReportSection::Failing: {
            ++failing;
            const std::int64_t since = FailingSince(entry.state);
            // The first failing entry sets oldestFailure, so its initial zero never wins. After
            // that, only an earlier time replaces it.
            if (failing == 1 || since < oldestFailure) oldestFailure = since;
            break;
        }
        case ReportSection::Other: break;
        }
    }
    // The first item links to the div "eintraege" that holds all sections. The "nicht prüfbar"
    // count is added only when it is nonzero.
    html += u"<ul class=\"uebersicht\">\n<li><a href=\"#eintraege\">" + GroupedNumber(checked) + u" von " +
            Counted(entries.size(), u"Eintrag", u"Einträgen") + u" geprüft</a>" +
            (notCheckable ? u", " + GroupedNumber(notCheckable) + u" nicht prüfbar" : u"") + u"</li>\n";
    // Changes below their entry's threshold raised no alarm: counted apart.
    const std::u16string belowText = Counted(below, u"Änderung", u"Änderungen") + u" unter der Schwelle ihres Eintrags";
    // Three cases. With alarm-raising changes, the below-threshold ones are added after "dazu".
    // With only below-threshold changes, the item still links to the section. With neither, the
    // item is plain text.
    if (changed)
        html += u"<li class=\"neu\"><a href=\"#aenderungen\">" +
                Counted(changed, u"ungesehene Änderung", u"ungesehene Änderungen") + u"</a>" +
                (below ? u", dazu " + belowText : u"") + u"</li>\n";
    else if (below)
        html += u"<li><a href=\"#aenderungen\">keine ungesehene Änderung über der Schwelle, " + belowText + u"</a></li>\n";
    else
        html += u"<li>keine ungesehene Änderung</li>\n";
    // The oldest failure's time is shown only when some entry is failing, so oldestFailure is
    // never read at its initial zero.
    if (failing)
        html += u"<li class=\"kaputt\"><a href=\"#fehler\">" + Counted(failing, u"Eintrag", u"Einträge") +
                u" mit Fehler beim Abruf</a>, der älteste seit " + EscapeHtml(timeText(oldestFailure)) + u"</li>\n";
    else
        html += u"<li>kein Abruf fehlgeschlagen</li>\n";
    html += u"</ul>\n";
}

}  // namespace

std::u16string EscapeHtml(std::u16string_view text) {
    std::u16string html;
    html.reserve(text.size());
    // Each UTF-16 unit is handled on its own, so surrogate pairs pass through unchanged.
    for (char16_t c : text) {
        switch (c) {
        case u'&': html += u"&amp;"; break;
        case u'<': html += u"&lt;"; break;
        case u'>': html += u"&gt;"; break;
        case u'"': html += u"&quot;"; break;
        case u'\'': html += u"&#39;"; break;
        // Line breaks and tabs become blanks, so a multi-line text stays on one line in the page.
        case u'\t': case u'\n': case u'\r': html += u' '; break;
        default:
            // A damaged list or a page may hold them; HTML has no place for them.
            html += (c < 0x20 || (c >= 0x7F && c <= 0x9F)) ? u'\uFFFD' : c;
        }
    }
    return html;
}

// Keeps only ASCII letters and digits, so a key "a.b_1" gives "e-ab1" and an empty key gives "e-".
// Different keys can therefore give the same anchor, and ComposeReport numbers such repeats.
std::u16string EntryAnchor(std::u16string_view key) {
    std::u16string anchor = u"e-";
    for (char16_t c : key)
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) anchor += c;
    return anchor;
}

bool HasUnseenChange(const ReportEntry& entry) { return entry.state.changeSize > 0; }

ReportSection SectionOf(const ReportEntry& entry) {
    // An unseen change outranks a failure, so a failing entry with an unseen change is shown among
    // the changes.
    if (HasUnseenChange(entry)) return ReportSection::UnseenChange;
    if (entry.state.result == CheckResult::Failed) return ReportSection::Failing;
    return ReportSection::Other;
}

std::vector<std::size_t> ReportOrder(const std::vector<ReportEntry>& entries) {
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sections compare by the enumerators' declared order, which puts UnseenChange before Failing
    // and Other. stable_sort keeps list order wherever the comparison finds no difference.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ReportSection sa = SectionOf(entries[a]), sb = SectionOf(entries[b]);
        if (sa != sb) return sa < sb;
        // By the minute the report shows, then in list order: rows that show the same time keep
        // the list's order.
        if (sa == ReportSection::UnseenChange) return ChangeTime(entries[a].state) / 60 > ChangeTime(entries[b].state) / 60;
        // Within Failing and Other every pair compares equal, so those sections stay in list
        // order.
        return false;
    });
    return order;
}

std::u16string SingleChangeAnchor(const std::vector<ReportEntry>& entries) {
    const ReportEntry* single = nullptr;
    for (const ReportEntry& entry : entries) {
        if (!HasUnseenChange(entry)) continue;
        // Further entries with the same key count as the same page. A second key means several
        // pages, which gives no single anchor.
        if (single && single->key != entry.key) return {};
        if (!single) single = &entry;
    }
    // The anchor without a suffix is the one ComposeReport gives to the first entry with that key,
    // so the page opens at that entry.
    return single ? EntryAnchor(single->key) : std::u16string();
}

std::u16string ComposeReport(const std::vector<ReportEntry>& entries, std::int64_t generatedAt, const TimeText& timeText) {
    std::u16string html =
        u"<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        u"<title>Orvelle-Abgleich: Bericht</title>\n<style>";
    html += kStyle;
    html += u"</style>\n</head>\n<body>\n<h1>Orvelle-Abgleich: Bericht</h1>\n<p class=\"stand\">Stand: " +
            EscapeHtml(timeText(generatedAt)) + u"</p>\n";
    // An empty list ends the page after its heading, with neither a summary nor any sections.
    if (entries.empty()) {
        html += u"<p>Die Überwachungsliste ist leer.</p>\n</body>\n</html>\n";
        return html;
    }
    AppendSummary(entries, timeText, html);

    // Anchors in list order, so an entry keeps its anchor wherever the report shows it.
    std::vector<std::u16string> anchors(entries.size());
    // Counts how often each anchor has come up. Keys "ab" and "a-b" both give "e-ab", so the
    // second one becomes "e-ab-2".
    std::map<std::u16string, int> seenAnchors;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string anchor = EntryAnchor(entries[i].key);
        const int count = ++seenAnchors[anchor];
        anchors[i] = count == 1 ? anchor : anchor + u"-" + GroupedNumber(static_cast<std::size_t>(count));
    }
    // Indexed by the ReportSection value, which relies on its three enumerators being 0, 1 and 2.
    std::vector<Shown> sections[3];
    // Walking ReportOrder leaves each section's vector already in display order.
    for (std::size_t i : ReportOrder(entries))
        sections[static_cast<int>(SectionOf(entries[i]))].push_back({&entries[i], anchors[i]});

    html += u"<p class=\"legende\">Verlauf: die letzten 30 Prüfungen, die neueste rechts; grau unverändert, blau "
            u"geändert (je höher, desto größer die Änderung), rot ein Fehler beim Abruf.</p>\n<div id=\"eintraege\">\n";
    AppendSection(u"aenderungen", u"Ungesehene Änderungen",
                  u"<p>Gelöschte Wörter sind <del>rot hinterlegt und durchgestrichen</del>, neue <ins>grün "
                  u"hinterlegt</ins>, jeweils gegenüber dem Stand, den Sie zuletzt gesehen haben. Eine Änderung gilt "
                  u"als gesehen, sobald Sie auf ihre Meldung klicken oder im Menü des Symbols „Alle Änderungen als "
                  u"gesehen markieren“ wählen.</p>\n",
                  sections[0], timeText, html);
    AppendSection(u"fehler", u"Fehler beim Abruf", {}, sections[1], timeText, html);
    // When neither of the first two sections is shown, the remaining one holds every entry and is
    // titled "Alle Einträge".
    AppendSection(u"uebrige", sections[0].empty() && sections[1].empty() ? u"Alle Einträge" : u"Übrige Einträge", {},
                  sections[2], timeText, html);
    html += u"</div>\n</body>\n</html>\n";
    return html;
}

}  // namespace orvelle::check
