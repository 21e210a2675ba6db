#include "check/due_rule.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;

TEST(DueRuleTest, IntervalsAndTheirDoublingAfterFailures) {
    struct Case {
        int interval, failures;
        std::int64_t wait;
    } cases[] = {
        {0, 0, 60},          {1, 0, 3600},        {2, 0, kDay},     {3, 0, 7 * kDay}, {4, 0, 30 * kDay},
        {9, 0, 3600},        {-1, 0, 3600},       // outside the list: "stündlich"
        {0, 1, 120},         {0, 3, 480},         {0, 11, kDay},    {0, 1000, kDay},
        {1, 1, 7200},        {1, 4, 57'600},      {1, 5, kDay},
        {2, 3, kDay},        {3, 2, 7 * kDay},    // a day or more stays as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaitSeconds(c.interval, c.failures), c.wait) << "interval " << c.interval << ", failures " << c.failures;
}

TEST(DueRuleTest, DueWhenTheWaitLessItsJitterHasPassed) {
    struct Case {
        std::int64_t secondsAgo;  // 0: never checked
        int interval, failures, jitter;
        bool due;
    } cases[] = {
        {0, 4, 0, 0, true},                      // never checked
        {59, 0, 0, 0, false},  {60, 0, 0, 0, true},
        {53, 0, 0, 100, false}, {54, 0, 0, 100, true},  // 10 % early at most
        {3239, 1, 0, 100, false}, {3240, 1, 0, 100, true},
        {3599, 1, 0, 0, false}, {7199, 1, 1, 0, false}, {7200, 1, 1, 0, true},
        {kDay - 1, 0, 20, 0, false}, {kDay, 0, 20, 0, true},
        {3239, 1, 0, 5000, false},               // a jitter beyond 10 % counts as 10 %
        {3600, 1, 0, -500, true},                // a negative one (a damaged file) as none
        {-30, 4, 0, 0, true},                    // last check in the future: the clock went back
    };
    for (const Case& c : cases) {
        PageState state;
        state.lastCheck = c.secondsAgo == 0 ? 0 : kNow - c.secondsAgo;
        state.failuresInRow = c.failures;
        state.jitterPermille = c.jitter;
        EXPECT_EQ(IsDue(state, c.interval, kNow), c.due)
            << c.secondsAgo << " s ago, interval " << c.interval << ", failures " << c.failures << ", jitter " << c.jitter;
    }
}

}  // namespace
}  // namespace orvelle::check
