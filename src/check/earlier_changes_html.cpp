/*
 * Builds the fold of a page's earlier changes. NewestFirst picks the positions of at most
 * kReportedEarlierChanges changes, newest first, and AppendChange writes each one as a list item.
 * EarlierChangesHtml wraps them in a details element whose summary counts every kept change and
 * adds a note on those left out.
 */
#include "check/earlier_changes_html.h"

#include "check/german_number.h"
#include "check/report_html.h"

#include <algorithm>

namespace orvelle::check {
namespace {

// The positions of the newest changes, newest first; changes of the same second keep the order
// they came in.
std::vector<std::size_t> NewestFirst(const std::vector<ChangeRecord>& changes, std::size_t count) {
    // Positions are sorted, not the records, so the const input stays as given; stable_sort keeps
    // changes of the same second in input order.
    std::vector<std::size_t> order(changes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return changes[a].time > changes[b].time; });
    order.resize(std::min(order.size(), count));
    return order;
}

void AppendChange(const ChangeRecord& change, const TimeText& timeText, std::u16string& html) {
    // Only the time text is escaped; change.html goes in unescaped, so it must already be markup.
    const std::u16string line = u"<span class=\"zeit\">" + EscapeHtml(timeText(change.time)) + u"</span> <span class=\"groesse\">" +
                                GroupedNumber(change.size) + u" Zeichen geändert</span>";
    // A change whose words were not kept has nothing to unfold.
    if (change.html.empty()) {
        html += u"<li class=\"ohne\">" + line + u" <span class=\"hinweis\">(die Wörter dieser Änderung liegen nicht vor)</span></li>\n";
        return;
    }
    html += u"<li><details><summary>" + line + u"</summary>" + change.html + u"</details></li>\n";
}

}  // namespace

std::u16string EarlierChangesHtml(const std::vector<ChangeRecord>& changes, std::size_t kept, const TimeText& timeText) {
    if (changes.empty()) return {};
    // The summary never counts fewer than the changes passed: with 12 changes and a kept of 5, it
    // says 12.
    kept = std::max(kept, changes.size());
    const std::vector<std::size_t> shown = NewestFirst(changes, kReportedEarlierChanges);
    std::u16string html = u"<details class=\"frueher\"><summary>Frühere Änderungen (" + GroupedNumber(kept) + u")</summary>\n"
                          u"<ol class=\"frueher\">\n";
    for (std::size_t i : shown) AppendChange(changes[i], timeText, html);
    html += u"</ol>\n";
    // The note counts what is not shown: a kept of 25 with 10 shown leaves 15, and a kept of 11
    // gives the singular sentence. When more is 0, no note is written.
    if (const std::size_t more = kept - shown.size())
        html += u"<p class=\"hinweis\">" +
                (more == 1 ? u"Eine ältere Änderung ist" : GroupedNumber(more) + u" ältere Änderungen sind") +
                u" im Verlauf der Seite gespeichert; der Bericht zeigt die " + GroupedNumber(shown.size()) +
                u" neuesten.</p>\n";
    html += u"</details>";
    return html;
}

}  // namespace orvelle::check
