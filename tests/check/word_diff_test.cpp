#include "check/word_diff.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvelle::check {
namespace {

// "same [-deleted-] {+inserted+}" for a compact expectation.
std::u16string Render(const WordDiff& diff) {
    std::u16string out;
    for (const auto& segment : diff.segments) {
        if (!out.empty()) out += u' ';
        std::u16string words;
        for (auto word : segment.words) {
            if (!words.empty()) words += u' ';
            words += word;
        }
        switch (segment.kind) {
        case DiffSegment::Kind::Same: out += words; break;
        case DiffSegment::Kind::Deleted: out += u"[-" + words + u"-]"; break;
        case DiffSegment::Kind::Inserted: out += u"{+" + words + u"+}"; break;
        }
    }
    return out;
}

TEST(WordDiffTest, MarksTheWordsDeletedAndInsertedAndCountsTheirCharacters) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
        const char16_t* diff;
        std::size_t changeSize;
    } cases[] = {
        {u"", u"", u"", 0},
        {u"a b c", u"a b c", u"a b c", 0},
        {u"", u"neu hier", u"{+neu hier+}", 7},
        {u"alt weg", u"", u"[-alt weg-]", 6},
        {u"Preis 10 Euro", u"Preis 12 Euro", u"Preis [-10-] {+12+} Euro", 4},
        {u"a b c d", u"a c d", u"a [-b-] c d", 1},
        {u"a b c d", u"a b x c d", u"a b {+x+} c d", 1},
        {u"eins zwei drei", u"zwei drei vier", u"[-eins-] zwei drei {+vier+}", 8},
        // Moved words count twice: deleted at the old place, inserted at the new.
        {u"x a b c", u"a b c x", u"[-x-] a b c {+x+}", 2},
        // Repeated words align with the longest common run.
        {u"a a b a", u"a b a a", u"a [-a-] b {+a+} a", 2},
        // The fewest words: two deleted and one inserted (6 characters), not five words (10).
        {u"an um an", u"zu um", u"[-an-] {+zu+} um [-an-]", 6},
        {u"Umlaute äöü ß", u"Umlaute ÄÖÜ ß", u"Umlaute [-äöü-] {+ÄÖÜ+} ß", 6},
    };
    for (const Case& c : cases) {
        const WordDiff diff = DiffWords(c.before, c.after);
        EXPECT_EQ(Render(diff), c.diff) << Printable(c.before) << " -> " << Printable(c.after);
        EXPECT_EQ(diff.changeSize, c.changeSize) << Printable(c.before) << " -> " << Printable(c.after);
        EXPECT_FALSE(diff.coarse);
    }
}

TEST(WordDiffTest, BeyondItsLimitsFallsBackToAMeasureThatNeverExceedsTheExactOne) {
    // Every other word changes: 20 edits, more than the limit of 10 allows.
    std::u16string before, after;
    for (int i = 0; i < 10; ++i) {
        before += u"gleich alt" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" ";
        after += u"gleich neu" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" ";
    }
    before += u"alt";  // a word that moves to the start
    after = u"alt " + after;
    const WordDiff exact = DiffWords(before, after);
    ASSERT_FALSE(exact.coarse);
    const WordDiff coarse = DiffWords(before, after, DiffLimits{10, 1'000'000});
    EXPECT_TRUE(coarse.coarse);
    EXPECT_GT(coarse.changeSize, 0u);
    EXPECT_LE(coarse.changeSize, exact.changeSize);
    EXPECT_EQ(coarse.changeSize, 80u);  // ten "altX" out, ten "neuX" in; "alt" only moved
    // The coarse diff still keeps the common beginning and end.
    EXPECT_EQ(coarse.segments.front().kind, DiffSegment::Kind::Deleted);
    EXPECT_EQ(coarse.segments.back().kind, DiffSegment::Kind::Inserted);
}

// 1,000 words deleted and inserted are compared exactly, one more is left to the coarse measure;
// and the steps an exact comparison may take are pinned with it.
TEST(WordDiffTest, TheDefaultLimits) {
    EXPECT_EQ(DiffLimits{}.maxEditedWords, 1000u);
    EXPECT_EQ(DiffLimits{}.maxSteps, 50'000'000u);
    std::u16string before, after;
    for (int i = 0; i < 500; ++i) {
        before += u"alt" + FromUtf8(std::to_string(i)) + u" ";
        after += u"neu" + FromUtf8(std::to_string(i)) + u" ";
    }
    EXPECT_FALSE(DiffWords(before, after).coarse);
    EXPECT_TRUE(DiffWords(before + u"alt", after).coarse);
}

TEST(WordDiffTest, ALargePageWithFewChangesStaysExactAndALargeRewriteStaysBounded) {
    std::u16string page;
    for (int i = 0; i < 200'000; ++i) page += u"wort" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
    std::u16string changed = page;
    changed.replace(499'998, 5, u"NEUES");  // the 83,334th word
    const WordDiff few = DiffWords(page, changed);
    EXPECT_FALSE(few.coarse);
    EXPECT_EQ(few.changeSize, 10u);

    std::u16string rewritten;
    for (int i = 0; i < 200'000; ++i) rewritten += u"anders" + std::u16string(1, static_cast<char16_t>(u'a' + i % 7)) + u" ";
    const WordDiff many = DiffWords(page, rewritten);
    EXPECT_TRUE(many.coarse);
    EXPECT_EQ(many.changeSize, 200'000u * 5 + 200'000u * 7);
}

}  // namespace
}  // namespace orvelle::check
