/*
 * Adds the latest check's outcome to a page's history and keeps failingSince, the time of the
 * first check in an unbroken run of failures. Never and NotCheckable add nothing and clear
 * failingSince.
 */
#include "check/check_history.h"

namespace orvelle::check {

void RecordCheck(PageState& state) {
    CheckRecord record{state.lastCheck, CheckRecord::Outcome::Unchanged, 0};
    switch (state.result) {
    case CheckResult::Never:
    case CheckResult::NotCheckable:
        state.failingSince = 0;
        return;
    case CheckResult::First:
    case CheckResult::Unchanged: break;
    case CheckResult::Changed:
        record.outcome = CheckRecord::Outcome::Changed;
        record.changeSize = state.changeSize;
        break;
    case CheckResult::Failed: record.outcome = CheckRecord::Outcome::Failed; break;
    }
    // Failures at 100, 200 and 300 leave failingSince at 100; any other outcome resets it.
    if (record.outcome != CheckRecord::Outcome::Failed) state.failingSince = 0;
    else if (state.failingSince == 0) state.failingSince = state.lastCheck;
    state.history.push_back(record);
    // One record per call leaves at most one too many, so dropping the oldest once restores
    // kHistoryLength.
    if (state.history.size() > kHistoryLength) state.history.erase(state.history.begin());
}

}  // namespace orvelle::check
