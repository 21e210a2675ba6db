#include "check/change_threshold.h"

#include "check/entry_choices.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(ChangeThresholdTest, AnySmallOrLargeChange) {
    struct Case {
        int threshold;
        std::size_t changeSize;
        std::size_t textLength;
        bool reached;
    } cases[] = {
        {kAnyChange, 0, 1000, false},     {kAnyChange, 1, 100'000, true},
        // "geringen Änderungen": 100 characters, or 2 % of the text.
        {kSmallChanges, 99, 100'000, false}, {kSmallChanges, 100, 100'000, true},
        {kSmallChanges, 19, 1000, false},    {kSmallChanges, 20, 1000, true},
        {kSmallChanges, 1, 50, true},        {kSmallChanges, 0, 0, false},
        // "großen Änderungen": 1,000 characters, or 20 % of the text.
        {kLargeChanges, 999, 100'000, false}, {kLargeChanges, 1000, 100'000, true},
        {kLargeChanges, 199, 1000, false},    {kLargeChanges, 200, 1000, true},
        {kLargeChanges, 100, 100'000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachesThreshold(c.threshold, c.changeSize, c.textLength), c.reached)
            << "threshold " << c.threshold << ", change " << c.changeSize << " of " << c.textLength;
}

TEST(ChangeThresholdTest, NumbersOutsideTheChoiceListsCountAsTheirDefaultAndSaySo) {
    struct Case {
        core::WatchEntry entry;
        int interval, alarmType, alarmThreshold;
        std::size_t notes;
    } cases[] = {
        {{u"n", u"a", 4, 1, 2}, 4, kOpenInBrowser, kLargeChanges, 0},
        {{u"n", u"a", 5, 1, 2}, kHourly, kOpenInBrowser, kLargeChanges, 1},
        {{u"n", u"a", -1, 2, 3}, kHourly, kListEntryOnly, kAnyChange, 3},
    };
    for (const Case& c : cases) {
        const EntryChoices choices = ChoicesOf(c.entry);
        EXPECT_EQ(choices.interval, c.interval);
        EXPECT_EQ(choices.alarmType, c.alarmType);
        EXPECT_EQ(choices.alarmThreshold, c.alarmThreshold);
        EXPECT_EQ(choices.notes.size(), c.notes);
    }
    EXPECT_EQ(ChoicesOf({u"n", u"a", 7, 0, 0}).notes.at(0), u"Prüfabstand 7 gibt es nicht; es gilt „stündlich“.");
}

}  // namespace
}  // namespace orvelle::check
