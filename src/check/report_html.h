#pragma once
// The report page: every entry with its last check, result and change size, and for a change the
// user has not seen yet the words deleted and inserted since the text the user last saw.
// German, a little CSS, no script, every text HTML-escaped.
#include "check/page_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

struct ReportEntry {
    std::u16string name;
    std::u16string address;            // as the watch list holds it
    std::u16string link;               // a safe http(s) URL to open, or empty for no link
    std::u16string lastCheck;          // the time, as the platform writes it; empty for never
    PageState state;
    std::vector<std::u16string> notes; // numbers outside their choice lists
    std::optional<std::u16string> seenText;
    std::optional<std::u16string> fetchedText;
};

// Escapes &, <, >, " and '.
std::u16string EscapeHtml(std::u16string_view text);

// generatedAt: when the report was written, as the platform writes the time.
std::u16string ComposeReport(const std::vector<ReportEntry>& entries, std::u16string_view generatedAt);

}  // namespace orvelle::check
