#pragma once
// When a watched page is due for its next check.
#include "check/page_state.h"

#include <cstdint>

namespace orvelle::check {

inline constexpr std::int64_t kMinute = 60;
inline constexpr std::int64_t kHour = 60 * kMinute;
inline constexpr std::int64_t kDay = 24 * kHour;
// The largest jitter: a check may fall due up to 10 % of its wait early, so that pages watched
// alike do not all go out in the same minute, and a minute's timer never misses a due check.
inline constexpr int kMaxJitterPermille = 100;

// Seconds of an interval (a position in its choice list; outside it, "stündlich"):
// "jede Minute" 60, "stündlich" 3,600, "täglich" 86,400, "einmal die Woche" 7 days,
// "einmal jeden Monat" 30 days.
std::int64_t IntervalSeconds(int interval);

// The wait after the last check: the interval, doubled for every failure in a row, but after
// failures never longer than a day (an interval of a day or more stays as it is).
std::int64_t WaitSeconds(int interval, int failuresInRow);

// Due when it was never checked, when its wait less its jitter has passed since the last check,
// or when the last check lies in the future (the clock was turned back).
bool IsDue(const PageState& state, int interval, std::int64_t now);

}  // namespace orvelle::check
