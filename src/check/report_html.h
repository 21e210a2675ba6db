#pragma once
// The report page: a summary first (as of when, how many entries were checked, how many hold an
// unseen change, how many fail), then the entries with an unseen change (the newest by the minute
// shown first, each
// with the words deleted and inserted), the failing ones, and the rest in list order. Each entry
// carries an anchor made from its page's key, so a notification can open the report at it, and
// its last checks as a small strip, and its earlier changes folded beneath it. One static German
// page: a little CSS, no script, nothing loaded from elsewhere, every outside text escaped and
// freed of control characters.
#include "check/change_record.h"
#include "check/earlier_changes_html.h"
#include "check/history_strip.h"
#include "check/page_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

struct ReportEntry {
    std::u16string name;
    std::u16string address;            // as the watch list holds it
    std::u16string link;               // a safe http(s) URL to open, or empty for no link
    std::u16string key;                // the page's key (its data folder's name)
    PageState state;
    int alarmThreshold = 0;            // the entry's "Alarm bei" position: a change below it is marked
    std::vector<std::u16string> notes; // numbers outside their choice lists
    // ChangeHtml of the unseen change, as the check stored it: the report's own escaped output.
    std::optional<std::u16string> changeHtml;
    // The page's earlier changes, newest first (the unseen one, if any, is not among them). The
    // report shows the newest kReportedEarlierChanges of them; earlierChangesKept, when larger
    // than the vector, is how many the page's history holds in all, so a caller may pass only
    // the newest ones.
    std::vector<ChangeRecord> earlierChanges;
    std::size_t earlierChangesKept = 0;
};

enum class ReportSection { UnseenChange, Failing, Other };

// Escapes &, <, >, " and '. Control characters never pass: tab and line breaks become blanks,
// the others U+FFFD.
std::u16string EscapeHtml(std::u16string_view text);

// The id of the first entry of the page with this key ("e-" and the key's ASCII letters and
// digits); further entries of the same page add "-2", "-3", ...
std::u16string EntryAnchor(std::u16string_view key);

bool HasUnseenChange(const ReportEntry& entry);
ReportSection SectionOf(const ReportEntry& entry);
// Positions of the entries in the order the report shows them: unseen changes, the newest (by
// the minute shown) first; then failing entries; then the rest; within each in list order where nothing else
// decides.
std::vector<std::size_t> ReportOrder(const std::vector<ReportEntry>& entries);
// The anchor to open the report at when the unseen changes all belong to one page; else empty.
std::u16string SingleChangeAnchor(const std::vector<ReportEntry>& entries);

// entries: in list order. generatedAt: when the report is written (seconds since 1970, UTC).
std::u16string ComposeReport(const std::vector<ReportEntry>& entries, std::int64_t generatedAt, const TimeText& timeText);

}  // namespace orvelle::check
