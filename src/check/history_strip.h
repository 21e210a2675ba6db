#pragma once
// A page's last checks at a glance: a small inline SVG strip, one mark per check, the newest on
// the right: a low grey bar for unchanged, a blue bar as high as the change is large (on a
// logarithmic scale) for changed, a red block at the top for a failure. Its text equivalent, for
// screen readers, counts what the strip shows and names the last change and the last failure.
#include "check/page_state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvelle::check {

// Seconds since 1970 as the user reads them: "13.12.2026 14:05".
using TimeText = std::function<std::u16string(std::int64_t)>;

// The text equivalent alone, e.g. "Letzte 3 Prüfungen: 2-mal unverändert, 1-mal geändert
// (zuletzt 13.12.2026 14:05, 1.234 Zeichen)".
std::u16string HistoryText(const std::vector<CheckRecord>& history, const TimeText& timeText);

// The <svg> element, or a short text when there is no check yet.
std::u16string HistoryStrip(const std::vector<CheckRecord>& history, const TimeText& timeText);

}  // namespace orvelle::check
