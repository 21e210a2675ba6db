#include "check/check_history.h"
#include "check/history_strip.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

using Outcome = CheckRecord::Outcome;

std::u16string Time(std::int64_t t) { return u"t" + FromUtf8(std::to_string(t)); }

// Each mark of a strip as "class x y height: title", left to right.
std::vector<std::string> Marks(const std::u16string& svg) {
    std::vector<std::string> marks;
    const auto attribute = [&](std::size_t from, std::u16string_view name) {
        const std::size_t at = svg.find(name, from) + name.size() + 2;
        return Printable(svg.substr(at, svg.find(u'"', at) - at));
    };
    for (std::size_t at = svg.find(u"<rect class=\""); at != std::u16string::npos; at = svg.find(u"<rect class=\"", at + 1)) {
        if (svg.compare(at, 18, u"<rect class=\"grund") == 0) continue;
        const std::size_t title = svg.find(u"<title>", at) + 7;
        marks.push_back(attribute(at, u"class") + " " + attribute(at, u"x") + " " + attribute(at, u"y") + " " +
                        attribute(at, u"height") + ": " + Printable(svg.substr(title, svg.find(u"</title>", title) - title)));
    }
    return marks;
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
    const std::vector<CheckRecord> history = {{100, Outcome::Unchanged, 0}, {200, Outcome::Changed, 1234}, {300, Outcome::Failed, 0},
                                              {350, Outcome::Changed, 5},   {400, Outcome::Unchanged, 0}};
    const std::u16string svg = HistoryStrip(history, Time);
    SCOPED_TRACE(Printable(svg));
    // Five checks fill the last five of thirty slots of six pixels, the newest rightmost: grey
    // low marks unchanged, blue bars growing with the change from the base line, red marks at
    // the top a failure.
    const std::vector<std::string> marks = {"u 151 18 5: t100: unverändert", "c 157 6 17: t200: geändert, 1.234 Zeichen",
                                            "f 163 0 9: t300: Fehler", "c 169 13 10: t350: geändert, 5 Zeichen",
                                            "u 175 18 5: t400: unverändert"};
    EXPECT_EQ(Marks(svg), marks);
    EXPECT_NE(svg.find(u"role=\"img\" "), std::u16string::npos);
    // The text equivalent names the newest change and failure.
    EXPECT_NE(svg.find(u"aria-label=\"Letzte 5 Prüfungen: 2-mal unverändert, 2-mal geändert (zuletzt t350, 5 "
                       u"Zeichen), 1-mal Fehler (zuletzt t300)\""),
              std::u16string::npos);
    EXPECT_NE(HistoryStrip({{7, Outcome::Failed, 0}}, Time).find(u"aria-label=\"Letzte Prüfung: 1-mal Fehler (zuletzt t7)\""),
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
