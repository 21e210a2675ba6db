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
        for (auto word : SplitWords(segment.text)) {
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
        // A character is a code point: an emoji (two UTF-16 units) counts once.
        {u"Gesicht \U0001F600", u"Gesicht \U0001F601", u"Gesicht [-\U0001F600-] {+\U0001F601+}", 2},
    };
    for (const Case& c : cases) {
        const WordDiff diff = DiffWords(c.before, c.after);
        EXPECT_EQ(Render(diff), c.diff) << Printable(c.before) << " -> " << Printable(c.after);
        EXPECT_EQ(diff.changeSize, c.changeSize) << Printable(c.before) << " -> " << Printable(c.after);
        EXPECT_FALSE(diff.coarse);
    }
}

TEST(WordDiffTest, BeyondItsLimitsGivesAnUpperBoundThatIsATrueEdit) {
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
    EXPECT_GE(coarse.changeSize, exact.changeSize);
    // Held only by "alt", the one word both sides have once: what stands before it in the old
    // text is deleted, what follows it in the new one inserted.
    EXPECT_EQ(coarse.changeSize, 200u);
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

// Two blocks of distinct words swapped, the second one word shorter in the new text: never
// "unchanged", and beyond the exact comparison's limits still the size an exact one gives.
TEST(WordDiffTest, SwappedBlocksAreAChangeWhateverTheirLength) {
    const auto block = [](char16_t letter, int words, int left) {
        std::u16string text;
        for (int i = 0; i < words; ++i)
            if (i != left) text += std::u16string(1, letter) + FromUtf8(std::to_string(1000 + i)) + u" ";
        return text;
    };
    struct Case {
        int words;
        bool oneDeleted;
        bool coarse;
        std::size_t changeSize;
    } cases[] = {
        {500, false, false, 5000},   // 500 words of 5 characters out, the same in at the other place
        {501, false, true, 5010},
        {600, true, true, 5995},     // one block moved (3,000 + 3,000) or the other shortened: 3,000 + 2,995
    };
    for (const Case& c : cases) {
        const std::u16string before = block(u'x', c.words, -1) + block(u'y', c.words, -1);
        const std::u16string after = block(u'y', c.words, c.oneDeleted ? 7 : -1) + block(u'x', c.words, -1);
        const WordDiff diff = DiffWords(before, after);
        EXPECT_EQ(diff.coarse, c.coarse) << c.words;
        EXPECT_EQ(diff.changeSize, c.changeSize) << c.words;
    }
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
