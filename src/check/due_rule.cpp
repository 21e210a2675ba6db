/*
 * Decides when a page falls due: the interval's seconds, doubled for each failure in a row up to a
 * day, less the page's clamped jitter, are compared with the time since its last check.
 */
#include "check/due_rule.h"

#include <algorithm>

namespace orvelle::check {

std::int64_t IntervalSeconds(int interval) {
    switch (interval) {
    case 0: return kMinute;
    case 2: return kDay;
    case 3: return 7 * kDay;
    case 4: return 30 * kDay;
    default: return kHour;
    }
}

std::int64_t WaitSeconds(int interval, int failuresInRow) {
    const std::int64_t base = IntervalSeconds(interval);
    if (failuresInRow <= 0 || base >= kDay) return base;
    std::int64_t wait = base;
    // Hourly with 5 failures doubles to 115,200 s, and min brings it back to 86,400 s.
    for (int i = 0; i < failuresInRow && wait < kDay; ++i) wait *= 2;
    return std::min(wait, kDay);
}

bool IsDue(const PageState& state, int interval, std::int64_t now) {
    if (state.lastCheck == 0 || state.lastCheck > now) return true;
    const std::int64_t wait = WaitSeconds(interval, state.failuresInRow);
    const int jitter = std::clamp(state.jitterPermille, 0, kMaxJitterPermille);
    // Example: a wait of 3,600 s and a jitter of 100 ‰ make the page due 3,240 s after its last
    // check; the integer division rounds the cut down.
    return now - state.lastCheck >= wait - wait * jitter / 1000;
}

}  // namespace orvelle::check
