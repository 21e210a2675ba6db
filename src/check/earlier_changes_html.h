#pragma once
// A page's earlier changes under its entry in the report: one fold, its summary counting them
// ("Frühere Änderungen (3)"), and inside it the newest first, each with when it was found and how
// large it was, its words folded once more, so that a page with hundreds of changes stays one
// line until the user opens it.
#include "check/change_record.h"
#include "check/history_strip.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvelle::check {

// Earlier changes one entry shows at most. The report is rewritten after every pass and a
// browser reads every folded fragment too: 10 fragments of a few kilobytes each keep a list of
// 1,000 busy pages at some tens of megabytes at the very worst, and 10 folded lines still fit on
// a screen beneath their entry. Together with the 30 checks of its strip that reaches back weeks
// for most pages; older changes stay in the page's history and the fold says how many there are.
inline constexpr std::size_t kReportedEarlierChanges = 10;

// changes: in any order (shown newest first). kept: how many earlier changes the page's history
// holds in all, when the caller passes only some of them; never taken below changes.size().
// Empty when there are none.
std::u16string EarlierChangesHtml(const std::vector<ChangeRecord>& changes, std::size_t kept, const TimeText& timeText);

}  // namespace orvelle::check
