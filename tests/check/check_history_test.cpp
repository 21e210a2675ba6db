#include "check/check_history.h"
#include "check/history_strip.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

using Outcome = CheckRecord::Outcome;

std::u16string Time(std::int64_t t) { return u"t" + FromUtf8(std::to_string(t)); }

std::size_t Count(const std::u16string& text, std::u16string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(CheckHistoryTest, RecordsEachCheckAndWhenTheFailuresBegan) {
    struct Step {
        CheckResult result;
        std::size_t changeSize;
        std::int64_t failingSince;  // expected after the step
    } steps[] = {
        {CheckResult::First, 0, 0},      {CheckResult::Unchanged, 0, 0}, {CheckResult::Failed, 0, 3},
        {CheckResult::Failed, 0, 3},     {CheckResult::Changed, 120, 0}, {CheckResult::NotCheckable, 0, 0},
        {CheckResult::Failed, 120, 7},
    };
    PageState state;
    std::int64_t now = 0;
    for (const Step& step : steps) {
        state.lastCheck = ++now;
        state.result = step.result;
        state.changeSize = step.changeSize;
        RecordCheck(state);
        EXPECT_EQ(state.failingSince, step.failingSince) << "after check " << now;
    }
    // Nothing was tried for an address that cannot be checked.
    const std::vector<CheckRecord> expected = {{1, Outcome::Unchanged, 0}, {2, Outcome::Unchanged, 0}, {3, Outcome::Failed, 0},
                                               {4, Outcome::Failed, 0},    {5, Outcome::Changed, 120},  {7, Outcome::Failed, 0}};
    EXPECT_EQ(state.history, expected);

    for (int i = 0; i < 40; ++i) {
        state.lastCheck = ++now;
        state.result = CheckResult::Unchanged;
        RecordCheck(state);
    }
    ASSERT_EQ(state.history.size(), kHistoryLength);
    EXPECT_EQ(state.history.front().time, now - 29);
    EXPECT_EQ(state.history.back().time, now);
}

TEST(CheckHistoryTest, TheStripDrawsOneMarkPerCheckNewestRightWithItsTextEquivalent) {
    const std::vector<CheckRecord> history = {
        {100, Outcome::Unchanged, 0}, {200, Outcome::Changed, 1234}, {300, Outcome::Failed, 0}, {400, Outcome::Unchanged, 0}};
    const std::u16string svg = HistoryStrip(history, Time);
    SCOPED_TRACE(Printable(svg));
    EXPECT_EQ(Count(svg, u"<rect class=\"u\""), 2u);
    EXPECT_EQ(Count(svg, u"<rect class=\"c\""), 1u);
    EXPECT_EQ(Count(svg, u"<rect class=\"f\""), 1u);
    // Four checks fill the last four of thirty slots of six pixels; the newest is the last.
    EXPECT_NE(svg.find(u"x=\"157\""), std::u16string::npos);
    EXPECT_LT(svg.find(u"t300: Fehler"), svg.find(u"t400: unverändert"));
    EXPECT_EQ(svg.find(u"x=\"151\""), std::u16string::npos);
    EXPECT_NE(svg.find(u"<title>t200: geändert, 1.234 Zeichen</title>"), std::u16string::npos);
    EXPECT_NE(svg.find(u"role=\"img\" "), std::u16string::npos);
    EXPECT_NE(svg.find(u"aria-label=\"Letzte 4 Prüfungen: 2-mal unverändert, 1-mal geändert (zuletzt t200, 1.234 "
                       u"Zeichen), 1-mal Fehler (zuletzt t300)\""),
              std::u16string::npos);

    // A larger change draws a higher bar.
    const auto height = [](std::size_t size) {
        const std::u16string one = HistoryStrip({{1, Outcome::Changed, size}}, Time);
        const std::size_t at = one.find(u"height=\"", one.find(u"<rect class=\"c\"")) + 8;
        return std::stoi(Printable(one.substr(at, one.find(u'"', at) - at)));
    };
    EXPECT_LT(height(5), height(500));
    EXPECT_LT(height(500), height(50'000));
    EXPECT_LE(height(50'000'000), 23);

    EXPECT_EQ(HistoryStrip({}, Time), u"<span class=\"aus\">noch keine Prüfung</span>");
}

}  // namespace
}  // namespace orvelle::check
