#pragma once
// The page's recent history: the outcome of each of its last checks, for the report's strip.
#include "check/page_state.h"

#include <cstddef>

namespace orvelle::check {

inline constexpr std::size_t kHistoryLength = 30;

// Adds the check that just set the state's result and lastCheck to its history (dropping the
// oldest beyond kHistoryLength) and keeps failingSince. A page that cannot be checked (ftp, no
// internet address) has no history: nothing was tried.
void RecordCheck(PageState& state);

}  // namespace orvelle::check
