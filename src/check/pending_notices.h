#pragma once
// The notices a page's state keeps until they were shown: one of each kind at most (the newest),
// however many a state file lists or how many runs ended before showing theirs, so that a
// damaged or hostile file never raises a flood of balloons and browser opens.
#include "check/page_state.h"

#include <vector>

namespace orvelle::check {

// Adds the notice, in place of an older one of its kind.
void AddPendingNotice(std::vector<PendingNotice>& pending, PendingNotice notice);
// Takes out the notices that were shown; others (stored since) stay.
void RemoveShownNotices(std::vector<PendingNotice>& pending, const std::vector<PendingNotice>& shown);

}  // namespace orvelle::check
