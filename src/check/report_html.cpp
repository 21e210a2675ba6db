#include "check/report_html.h"

#include "check/german_number.h"
#include "check/word_diff.h"

namespace orvelle::check {
namespace {

// Words of unchanged text shown on either side of a change; the rest of it is left out.
constexpr std::size_t kContextWords = 12;
// Words of one deletion or insertion shown at most.
constexpr std::size_t kMaxChangedWords = 400;

constexpr std::u16string_view kStyle =
    u"body{font-family:Segoe UI,Tahoma,sans-serif;margin:1.5em;color:#222;max-width:60em}"
    u"h1{font-size:1.4em;color:#173e6e}h2{font-size:1.1em;margin-top:1.6em;color:#173e6e}"
    u"table{border-collapse:collapse;width:100%}th,td{border:1px solid #bbb;padding:.3em .5em;"
    u"text-align:left;vertical-align:top}th{background:#e8eef6}td.zahl{text-align:right}"
    u".hinweis{color:#8a4b00;font-size:.9em}.fehler{color:#a00000}"
    u"ins{background:#d4f4d4;text-decoration:none}del{background:#f8d4d4}"
    u"p.unterschied{line-height:1.6;border-left:4px solid #1f5fa8;padding-left:.8em}"
    u".aus{color:#777}";

std::u16string ResultText(const PageState& state) {
    switch (state.result) {
    case CheckResult::Never: return u"noch nicht geprüft";
    case CheckResult::First: return u"erstmals abgerufen";
    case CheckResult::Unchanged: return u"unverändert";
    case CheckResult::Changed: return u"geändert";
    case CheckResult::Failed: return u"Fehler: " + state.detail;
    case CheckResult::NotCheckable: return u"nicht prüfbar: " + state.detail;
    }
    return {};
}

bool HasUnseenChange(const ReportEntry& entry) {
    return entry.seenText && entry.fetchedText && *entry.seenText != *entry.fetchedText;
}

void AppendWords(const std::vector<std::u16string_view>& words, std::size_t from, std::size_t to, std::u16string& html) {
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) html += u' ';
        html += EscapeHtml(words[i]);
    }
}

// Unchanged words: only those next to a change, the rest as an ellipsis. The text's first
// segment keeps only its end, its last segment only its beginning.
void AppendSame(const DiffSegment& segment, bool first, bool last, std::u16string& html) {
    const auto& words = segment.words;
    const std::size_t keepStart = first ? 0 : kContextWords, keepEnd = last ? 0 : kContextWords;
    if (words.size() <= keepStart + keepEnd + 1) {
        AppendWords(words, 0, words.size(), html);
        return;
    }
    AppendWords(words, 0, keepStart, html);
    if (keepStart) html += u' ';
    html += u"<span class=\"aus\">…</span>";
    if (keepEnd) html += u' ';
    AppendWords(words, words.size() - keepEnd, words.size(), html);
}

void AppendChanged(const DiffSegment& segment, std::u16string& html) {
    const bool deleted = segment.kind == DiffSegment::Kind::Deleted;
    html += deleted ? u"<del>" : u"<ins>";
    const std::size_t shown = std::min(segment.words.size(), kMaxChangedWords);
    AppendWords(segment.words, 0, shown, html);
    if (shown < segment.words.size())
        html += u" <span class=\"aus\">… (" + GroupedNumber(segment.words.size() - shown) + u" weitere Wörter)</span>";
    html += deleted ? u"</del>" : u"</ins>";
}

std::u16string DiffHtml(const std::u16string& seen, const std::u16string& fetched) {
    const WordDiff diff = DiffWords(seen, fetched);
    std::u16string html = u"<p class=\"unterschied\">";
    for (std::size_t i = 0; i < diff.segments.size(); ++i) {
        if (i > 0) html += u' ';
        const DiffSegment& segment = diff.segments[i];
        if (segment.kind == DiffSegment::Kind::Same)
            AppendSame(segment, i == 0, i + 1 == diff.segments.size(), html);
        else
            AppendChanged(segment, html);
    }
    html += u"</p>\n";
    if (diff.coarse)
        html += u"<p class=\"hinweis\">Die Seite hat sich so stark geändert, dass der Abschnitt zwischen dem "
                u"gleich gebliebenen Anfang und Ende als Ganzes gelöscht und eingefügt erscheint.</p>\n";
    return html;
}

void AppendRow(const ReportEntry& entry, std::u16string& html) {
    html += u"<tr><td>" + EscapeHtml(entry.name) + u"</td><td>";
    if (entry.link.empty())
        html += EscapeHtml(entry.address);
    else
        html += u"<a href=\"" + EscapeHtml(entry.link) + u"\">" + EscapeHtml(entry.address) + u"</a>";
    html += u"</td><td>" + (entry.lastCheck.empty() ? std::u16string(u"nie") : EscapeHtml(entry.lastCheck)) + u"</td>";
    const bool failed = entry.state.result == CheckResult::Failed;
    html += failed ? u"<td class=\"fehler\">" : u"<td>";
    html += EscapeHtml(ResultText(entry.state));
    if (entry.state.failuresInRow > 1)
        html += u" (" + GroupedNumber(static_cast<std::size_t>(entry.state.failuresInRow)) + u"-mal nacheinander)";
    for (const auto& note : entry.notes) html += u"<br><span class=\"hinweis\">" + EscapeHtml(note) + u"</span>";
    html += u"</td><td class=\"zahl\">";
    html += HasUnseenChange(entry) ? GroupedNumber(entry.state.changeSize) + u" Zeichen" : u"–";
    html += u"</td></tr>\n";
}

}  // namespace

std::u16string EscapeHtml(std::u16string_view text) {
    std::u16string html;
    html.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'&': html += u"&amp;"; break;
        case u'<': html += u"&lt;"; break;
        case u'>': html += u"&gt;"; break;
        case u'"': html += u"&quot;"; break;
        case u'\'': html += u"&#39;"; break;
        default: html += c;
        }
    }
    return html;
}

std::u16string ComposeReport(const std::vector<ReportEntry>& entries, std::u16string_view generatedAt) {
    std::u16string html =
        u"<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
        u"<title>Orvelle-Abgleich: Bericht</title>\n<style>";
    html += kStyle;
    html += u"</style>\n</head>\n<body>\n<h1>Orvelle-Abgleich: Bericht</h1>\n<p>Stand: " + EscapeHtml(generatedAt) +
            u"</p>\n";
    if (entries.empty()) {
        html += u"<p>Die Überwachungsliste ist leer.</p>\n</body>\n</html>\n";
        return html;
    }
    html += u"<table>\n<tr><th>Eintrag</th><th>Adresse</th><th>Letzte Prüfung</th><th>Ergebnis</th>"
            u"<th>Ungesehene Änderung</th></tr>\n";
    for (const auto& entry : entries) AppendRow(entry, html);
    html += u"</table>\n";

    bool anyChange = false;
    for (const auto& entry : entries) {
        if (!HasUnseenChange(entry)) continue;
        if (!anyChange)
            html += u"<p>Gelöschte Wörter sind <del>rot und durchgestrichen</del>, neue <ins>grün</ins> "
                    u"markiert, jeweils gegenüber dem Stand, den Sie zuletzt gesehen haben. Eine Änderung gilt "
                    u"als gesehen, sobald Sie auf ihre Meldung klicken oder im Menü des Symbols „Alle "
                    u"Änderungen als gesehen markieren“ wählen.</p>\n";
        anyChange = true;
        html += u"<h2>" + EscapeHtml(entry.name) + u"</h2>\n";
        html += DiffHtml(*entry.seenText, *entry.fetchedText);
    }
    html += u"</body>\n</html>\n";
    return html;
}

}  // namespace orvelle::check
