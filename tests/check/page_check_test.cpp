#include "check/page_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvelle::check {
namespace {

using Kind = FetchOutcome::Kind;

// One page watched by the given entries, checked again and again; the texts kept as the program
// keeps them.
class WatchedPage {
public:
    explicit WatchedPage(std::vector<EntryChoices> entries) : entries_(std::move(entries)) {}

    // The page's files were found missing or damaged: the store hands over no texts.
    void StartAfreshAfterDamage() {
        state_ = FreshStateAfterDamage(state_);
        texts_ = {};
    }
    void SetFailuresInRow(int failures) { state_.failuresInRow = failures; }

    PageCheck Check(FetchOutcome outcome) {
        now_ += 3600;
        PageCheck check = EvaluateCheck(state_, texts_, outcome, entries_, now_, 42);
        state_ = check.state;
        if (check.newFetched) texts_.fetched = check.newFetched;
        if (check.newSeen) texts_.seen = check.newSeen;
        return check;
    }
    PageCheck Fetched(std::u16string text, std::u16string etag = u"") {
        return Check({Kind::Fetched, std::move(text), u"", std::move(etag), u""});
    }
    PageCheck Failed() { return Check({Kind::Failed, u"", u"HTTP-Status 500", u"", u""}); }
    void MarkSeen() { texts_.seen = texts_.fetched; }
    const PageState& State() const { return state_; }
    const StoredTexts& Texts() const { return texts_; }

private:
    std::vector<EntryChoices> entries_;
    PageState state_;
    StoredTexts texts_;
    std::int64_t now_ = 1'700'000'000;
};

EntryChoices Entry(int threshold, int alarmType = kListEntryOnly) {
    EntryChoices choices;
    choices.alarmThreshold = threshold;
    choices.alarmType = alarmType;
    return choices;
}

std::u16string Words(int count, char16_t letter) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += u' ';
        text += u'w';
        text += letter;
        text += u"123456789";  // 11 characters a word
    }
    return text;
}

TEST(PageCheckTest, FirstTextIsTheBaseAndOnlyChangesAtTheThresholdAlarm) {
    const std::u16string base = Words(200, u'a');  // 2,399 characters
    WatchedPage page({Entry(kAnyChange), Entry(kSmallChanges, kOpenInBrowser), Entry(kLargeChanges, kOpenInBrowser)});

    PageCheck first = page.Fetched(base, u"\"v1\"");
    EXPECT_EQ(first.state.result, CheckResult::First);
    EXPECT_TRUE(first.alarms.empty());
    EXPECT_EQ(page.Texts().seen, base);
    EXPECT_EQ(first.state.etag, u"\"v1\"");

    // 3 words replaced: 66 characters, 2.75 % of the text: "jeglichen" and "geringen" alarm.
    const std::u16string small = Words(3, u'b') + base.substr(Words(3, u'a').size());
    PageCheck second = page.Fetched(small);
    EXPECT_EQ(second.state.result, CheckResult::Changed);
    EXPECT_EQ(second.state.changeSize, 66u);
    EXPECT_EQ(second.alarms, (std::vector<Alarm>{{Alarm::Kind::Change, 0, 66, false}, {Alarm::Kind::Change, 1, 66, true}}));

    // The same text again, and a 304: unchanged, nothing raised, the unseen change stays.
    EXPECT_TRUE(page.Fetched(small).alarms.empty());
    PageCheck notModified = page.Check({Kind::NotModified});
    EXPECT_EQ(notModified.state.result, CheckResult::Unchanged);
    EXPECT_TRUE(notModified.alarms.empty());
    EXPECT_EQ(notModified.state.changeSize, 66u);

    // Half the page replaced, still measured against the text the user saw.
    const std::u16string large = Words(100, u'c') + base.substr(Words(100, u'a').size());
    PageCheck third = page.Fetched(large);
    EXPECT_EQ(third.state.changeSize, 2200u);
    // The first entry that opens the page opens it; one page, one browser open.
    EXPECT_EQ(third.alarms, (std::vector<Alarm>{{Alarm::Kind::Change, 0, 2200, false},
                                                {Alarm::Kind::Change, 1, 2200, true},
                                                {Alarm::Kind::Change, 2, 2200, false}}));

    // Once seen, the changed text is the base: a small change from there is small.
    page.MarkSeen();
    const std::u16string again = large + u" neu";
    PageCheck fourth = page.Fetched(again);
    EXPECT_EQ(fourth.state.changeSize, 3u);
    EXPECT_EQ(fourth.alarms, (std::vector<Alarm>{{Alarm::Kind::Change, 0, 3, false}}));

    // Back to what the user saw: no change left, nothing raised.
    PageCheck back = page.Fetched(large);
    EXPECT_EQ(back.state.result, CheckResult::Unchanged);
    EXPECT_EQ(back.state.changeSize, 0u);
    EXPECT_TRUE(back.alarms.empty());
}

// 20 % of the longer text: 40 words of 11 characters in or out (440) stay below it, 50 (550)
// reach it, whichever text is the longer.
TEST(PageCheckTest, TheShareOfAChangeIsMeasuredAgainstTheLongerText) {
    struct Case {
        int seenWords, fetchedWords;
        bool large;
        std::size_t changeSize;
    } cases[] = {{200, 160, false, 440}, {160, 200, false, 440}, {200, 150, true, 550}, {150, 200, true, 550}};
    for (const Case& c : cases) {
        WatchedPage page({Entry(kAnyChange), Entry(kLargeChanges)});
        page.Fetched(Words(c.seenWords, u'a'));
        const PageCheck check = page.Fetched(Words(c.fetchedWords, u'a'));
        std::vector<Alarm> expected = {{Alarm::Kind::Change, 0, c.changeSize}};
        if (c.large) expected.push_back({Alarm::Kind::Change, 1, c.changeSize});
        EXPECT_EQ(check.alarms, expected) << c.seenWords << " -> " << c.fetchedWords << " words";
    }
}

TEST(PageCheckTest, ThreeFailuresInARowRaiseOneUnreachableAndTheNextSuccessOneReachableAgain) {
    WatchedPage page({Entry(kAnyChange)});
    page.Fetched(u"Seite", u"\"v1\"");
    std::vector<Alarm::Kind> raised;
    for (int i = 0; i < 5; ++i) {
        PageCheck failed = page.Failed();
        EXPECT_EQ(failed.state.result, CheckResult::Failed);
        EXPECT_EQ(failed.state.etag, u"");  // validators dropped after a failure
        for (const Alarm& alarm : failed.alarms) raised.push_back(alarm.kind);
        // with the last failure's reason
        EXPECT_EQ(failed.alarms, (i == 2 ? std::vector<Alarm>{{Alarm::Kind::Unreachable, 0, 0, false, false, u"HTTP-Status 500"}}
                                         : std::vector<Alarm>{}))
            << "failure " << i + 1;  // the third exactly
        EXPECT_EQ(page.State().failuresInRow, i + 1);
    }
    EXPECT_EQ(raised, std::vector<Alarm::Kind>{Alarm::Kind::Unreachable});

    PageCheck back = page.Fetched(u"Seite");
    EXPECT_EQ(back.alarms, (std::vector<Alarm>{{Alarm::Kind::ReachableAgain, 0}}));
    EXPECT_EQ(back.state.failuresInRow, 0);
    EXPECT_TRUE(page.Fetched(u"Seite").alarms.empty());

    // Two failures and a success: nothing to report either way.
    page.Failed();
    page.Failed();
    EXPECT_TRUE(page.Fetched(u"Seite").alarms.empty());
}

TEST(PageCheckTest, APageStartedAfreshAfterDamageRaisesNoAlarmForWhatWasAlreadyNotified) {
    WatchedPage page({Entry(kAnyChange)});
    page.Fetched(u"alt", u"\"v1\"");
    ASSERT_EQ(page.Fetched(u"neu").alarms, (std::vector<Alarm>{{Alarm::Kind::Change, 0, 6}}));
    page.StartAfreshAfterDamage();
    EXPECT_TRUE(page.State().historyReset);
    EXPECT_EQ(page.State().etag, u"");
    PageCheck again = page.Fetched(u"neu");
    EXPECT_EQ(again.state.result, CheckResult::First);
    EXPECT_TRUE(again.alarms.empty());
    EXPECT_TRUE(again.state.historyReset) << "the report says \"Verlauf zurückgesetzt\" with the check after the reset";
    const PageCheck later = page.Fetched(u"neuer");
    EXPECT_EQ(later.alarms, (std::vector<Alarm>{{Alarm::Kind::Change, 0, 8}})) << "later changes alarm as before";
    EXPECT_FALSE(later.state.historyReset) << "and the reset is no longer news";
}

TEST(PageCheckTest, TheFailureCountStaysAtItsLargestAndTheAlarmComesOnce) {
    WatchedPage page({Entry(kAnyChange)});
    page.Fetched(u"Seite");
    page.SetFailuresInRow(std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(page.Failed().alarms, (std::vector<Alarm>{{Alarm::Kind::Unreachable, 0, 0, false, false, u"HTTP-Status 500"}}));
    EXPECT_EQ(page.State().failuresInRow, std::numeric_limits<int>::max());
    EXPECT_TRUE(page.Failed().alarms.empty());
    EXPECT_EQ(page.State().failuresInRow, std::numeric_limits<int>::max());
}

TEST(PageCheckTest, APageReadOnlyInPartSaysSoInItsStateAndAlarm) {
    WatchedPage page({Entry(kAnyChange)});
    page.Fetched(u"Anfang alt");
    FetchOutcome cut{Kind::Fetched, u"Anfang neu", u"", u"", u""};
    cut.truncated = true;
    PageCheck check = page.Check(cut);
    EXPECT_TRUE(check.state.truncated);
    EXPECT_EQ(check.alarms, (std::vector<Alarm>{{Alarm::Kind::Change, 0, 6, false, true}}));
    EXPECT_FALSE(page.Fetched(u"Anfang neu").state.truncated);
}

TEST(PageCheckTest, AnAddressThatCannotBeCheckedIsNoFailure) {
    WatchedPage page({Entry(kAnyChange)});
    for (int i = 0; i < 4; ++i) {
        PageCheck check = page.Check({Kind::NotCheckable, u"", u"ftp-Adressen kann der Abgleich nicht abrufen."});
        EXPECT_EQ(check.state.result, CheckResult::NotCheckable);
        EXPECT_TRUE(check.alarms.empty());
    }
    EXPECT_EQ(page.State().failuresInRow, 0);
}

}  // namespace
}  // namespace orvelle::check
