/*
 * Tests the line-per-value text that holds a page's stored check state. ComposePageState writes a
 * PageState, and ParsePageState reads it back. ParsePageState refuses any text cut short before
 * its closing end=1 line. ParseDamagedPageState instead keeps every line that still ends. Further
 * cases show that damaged values are clamped or skipped rather than sinking the file, that pending
 * notices keep one per kind, and that the history keeps only its newest 30 records.
 */
#include "check/page_state.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvelle::check {
namespace {

// Every field is set, including the values a line format cannot hold as they are: a CR/LF pair in
// the detail and a TAB in a notice message.
TEST(PageStateTest, ReadsBackWhatItWroteAndRefusesAFileNotWrittenWhole) {
    PageState state;
    state.address = u"http://example.org/ä?x=1";
    state.lastCheck = 1'700'000'123;
    state.result = CheckResult::Failed;
    state.detail = u"Zeit überschritten\r\nnächste Zeile";
    state.changeSize = 1234;
    state.failuresInRow = 3;
    state.unreachableReported = true;
    state.jitterPermille = 77;
    state.etag = u"W/\"abc=def\"";
    state.lastModified = u"Tue, 14 Nov 2023 22:13:20 GMT";
    state.fetchedHash = u"0123456789abcdef";
    state.fetchedBytes = 4567;
    state.truncated = true;
    state.historyReset = true;
    state.pendingNotices = {
        {PendingNotice::Kind::Change, true, u"Seite geändert", u"„A\tB“ hat sich geändert: 12 Zeichen"},
        {PendingNotice::Kind::Unreachable, false, u"Seite nicht erreichbar", u"„C“ ist nicht erreichbar"},
    };
    state.textLength = 4321;
    state.failingSince = 1'699'990'000;
    state.browserOpenFailedAt = 1'700'000'100;
    state.history = {{1'699'990'000, CheckRecord::Outcome::Failed, 0}, {1'700'000'000, CheckRecord::Outcome::Changed, 77},
                     {1'700'000'123, CheckRecord::Outcome::Unchanged, 0}};

    // A round trip through the text form must give back the state, except for the two values
    // adjusted in expected below.
    const std::string text = ComposePageState(state);
    const auto read = ParsePageState(text);
    ASSERT_TRUE(read);
    PageState expected = state;
    // CR and LF each become one space, hence the two spaces.
    expected.detail = u"Zeit überschritten  nächste Zeile";  // one value, one line
    expected.pendingNotices[0].message = u"„A B“ hat sich geändert: 12 Zeichen";  // TAB parts its fields
    EXPECT_EQ(*read, expected);

    // Every proper prefix must be refused, from the empty string up to the text lacking only its
    // last byte, so a half-written file is never taken as whole.
    for (std::size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(ParsePageState(text.substr(0, cut))) << "cut after " << cut << " bytes";
    // An unknown key is skipped, and a file holding nothing but the closing line still counts as
    // complete.
    EXPECT_TRUE(ParsePageState("unknown=1\nend=1\n"));

    // Taking over such a file keeps every line that ended; a line cut off counts as missing.
    const std::size_t historyLine = text.find("history=");
    // All text before end=1 is whole lines, so the damaged reader recovers the full state.
    EXPECT_EQ(ParseDamagedPageState(text.substr(0, text.find("end=1"))), expected);
    PageState withoutHistory = expected;
    withoutHistory.history.clear();
    // The cut ends inside the history line, and the reader drops that whole line. Because only
    // history differs from expected, ComposePageState must write every other field before the
    // history line.
    EXPECT_EQ(ParseDamagedPageState(text.substr(0, historyLine + 20)), withoutHistory);
}

TEST(PageStateTest, DamagedValuesReadAsTheNearestSoundOnes) {
    // failures below zero read as 0, and values too large read as INT_MAX. A pending line with
    // fewer than four TAB fields or an unknown kind is dropped. A fifth field does not sink the
    // line, and message bytes are read as UTF-8. In the last case, the later change replaces the
    // earlier one and moves behind the unreachable notice.
    struct Case {
        const char* line;
        int failures;
        std::vector<PendingNotice> pending;  // each message as far as given
    } cases[] = {
        {"failures=-5\n", 0, {}},
        {"failures=99999999999999999999\n", std::numeric_limits<int>::max(), {}},
        {"failures=2147483647\n", std::numeric_limits<int>::max(), {}},
        {"pending=change\t1\tnur drei Felder\n", 0, {}},
        {"pending=gibtsnicht\t1\tTitel\tText\n", 0, {}},
        {"pending=reachable_again\t0\tTitel\tText\twith a tab\n", 0,
         {{PendingNotice::Kind::ReachableAgain, false, u"Titel", u"Text"}}},
        {"pending=unreachable\t1\tSeite nicht erreichbar\t\xE2\x80\x9E\xC3\x84\xE2\x80\x9C ist weg\n", 0,
         {{PendingNotice::Kind::Unreachable, true, u"Seite nicht erreichbar", u"„Ä“ ist weg"}}},
        // One notice of each kind at most, however many lines a file lists: the newest of each.
        {"pending=change\t1\tA\tB\npending=unreachable\t0\tC\tD\npending=change\t1\tE\tF\n", 0,
         {{PendingNotice::Kind::Unreachable, false, u"C", u"D"}, {PendingNotice::Kind::Change, true, u"E", u"F"}}},
    };
    for (const Case& c : cases) {
        // Each case gets a closing line, so only the damaged value is under test.
        const auto state = ParsePageState(std::string(c.line) + "end=1\n");
        ASSERT_TRUE(state) << c.line;
        EXPECT_EQ(state->failuresInRow, c.failures) << c.line;
        ASSERT_EQ(state->pendingNotices.size(), c.pending.size()) << c.line;
        for (std::size_t i = 0; i < c.pending.size(); ++i) {
            const PendingNotice& read = state->pendingNotices[i];
            EXPECT_EQ(read.kind, c.pending[i].kind) << c.line;
            EXPECT_EQ(read.openBrowser, c.pending[i].openBrowser) << c.line;
            EXPECT_EQ(read.title, c.pending[i].title) << c.line;
            // The message is compared only as far as the case gives it, so extra text after it is
            // allowed.
            EXPECT_EQ(read.message.substr(0, c.pending[i].message.size()), c.pending[i].message) << c.line;
        }
    }
    std::string flood;
    // A thousand notices of one kind must collapse to a single one.
    for (int i = 0; i < 1000; ++i) flood += "pending=change\t1\tSeite " + std::to_string(i) + "\tText\n";
    const auto flooded = ParsePageState(flood + "end=1\n");
    ASSERT_TRUE(flooded);
    ASSERT_EQ(flooded->pendingNotices.size(), 1u);
    EXPECT_EQ(flooded->pendingNotices[0].title, u"Seite 999");  // the newest
}

TEST(PageStateTest, ReadsWhatOfADamagedHistoryStillReadsAndAnOldFileAsNoHistory) {
    using Outcome = CheckRecord::Outcome;
    // No history line (an older file) and an empty one both give no records. Each blank-separated
    // token is taken or dropped on its own. Dropped tokens are: one without a colon, a change
    // without a size, a failure with a size, an unknown letter, trailing junk, a negative time and
    // an overflowing time.
    struct Case {
        const char* line;
        std::vector<CheckRecord> history;
    } cases[] = {
        {"", {}},
        {"history=\n", {}},
        {"history=5:u 6:c12 7:f\n", {{5, Outcome::Unchanged, 0}, {6, Outcome::Changed, 12}, {7, Outcome::Failed, 0}}},
        // Cut, doubled blanks, unknown letters, missing or extra sizes, negative or huge times.
        {"history=5:u  x 6:c 7:f9 8:z 9:c1x -1:u 99999999999999999999:u 10:u 11:c3\n",
         {{5, Outcome::Unchanged, 0}, {10, Outcome::Unchanged, 0}, {11, Outcome::Changed, 3}}},
    };
    for (const Case& c : cases) {
        const auto state = ParsePageState(std::string("result=unchanged\n") + c.line + "end=1\n");
        ASSERT_TRUE(state) << c.line;
        EXPECT_EQ(state->history, c.history) << c.line;
    }
    // Never more than the strip shows, the newest kept.
    std::string many = "history=";
    // The 45 records have times 1 to 45 and end with a blank.
    for (int i = 1; i <= 45; ++i) many += std::to_string(i) + ":u ";
    const auto state = ParsePageState(many + "\nend=1\n");
    ASSERT_TRUE(state);
    ASSERT_EQ(state->history.size(), 30u);
    // Dropping the 15 oldest records leaves time 16 first.
    EXPECT_EQ(state->history.front().time, 16);
}

}  // namespace
}  // namespace orvelle::check
