#include "check/change_html.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

std::u16string Words(std::u16string_view prefix, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) text += std::u16string(prefix) + FromUtf8(std::to_string(i)) + u" ";
    return text;
}

bool Contains(const std::u16string& html, std::u16string_view part) { return html.find(part) != std::u16string::npos; }

TEST(ChangeHtmlTest, ShowsTheChangedWordsWithTheirNeighboursAndEscapesThem) {
    const std::u16string before = Words(u"w", 40) + u"alt <b>", after = Words(u"w", 40) + u"neu &amp;";
    const std::u16string html = ChangeHtml(DiffWords(before, after));
    // Only the twelve words before the change, the rest left out.
    EXPECT_TRUE(Contains(html, u"<span class=\"aus\">…</span> w28 w29")) << Printable(html);
    EXPECT_FALSE(Contains(html, u"w27 "));
    EXPECT_TRUE(Contains(html, u"<del>alt &lt;b&gt;</del> <ins>neu &amp;amp;</ins>")) << Printable(html);
    EXPECT_FALSE(Contains(html, u"<details"));
}

TEST(ChangeHtmlTest, FoldsALongRunOfChangesBehindItsSize) {
    struct Case {
        int deleted, inserted;
        bool folded;
        std::u16string_view summary;
    } cases[] = {
        {20, 20, false, {}},
        {21, 20, true, u"<summary>21 Wörter gelöscht (53 Zeichen), 20 Wörter eingefügt (50 Zeichen)</summary>"},
        {0, 41, true, u"<summary>41 Wörter eingefügt (113 Zeichen)</summary>"},
        {41, 0, true, u"<summary>41 Wörter gelöscht (113 Zeichen)</summary>"},
        {1, 40, true, u"<summary>1 Wort gelöscht (2 Zeichen), 40 Wörter eingefügt (110 Zeichen)</summary>"},
    };
    for (const Case& c : cases) {
        const std::u16string before = u"Anfang " + Words(u"a", c.deleted) + u"Mitte kurz Ende";
        const std::u16string after = u"Anfang " + Words(u"b", c.inserted) + u"Mitte lang Ende";
        const std::u16string html = ChangeHtml(DiffWords(before, after));
        SCOPED_TRACE(Printable(html));
        EXPECT_EQ(Contains(html, u"<details class=\"lang\">"), c.folded) << c.deleted << "/" << c.inserted;
        if (c.folded) {
            EXPECT_TRUE(Contains(html, c.summary));
        }
        // The short change elsewhere stays open, and the folded run keeps its words.
        EXPECT_TRUE(Contains(html, u"Mitte <del>kurz</del> <ins>lang</ins> Ende"));
        EXPECT_TRUE(Contains(html, c.inserted ? u"b0" : u"a0"));
    }
}

// A page rewritten whole: the report shows the first 400 words of each side and how many more
// there are, so its size stays bounded whatever the page.
TEST(ChangeHtmlTest, ALongRewriteShowsAtMostFourHundredWordsOfEachSide) {
    const std::u16string before = Words(u"alt", 20'000), after = Words(u"neu", 20'000);
    const std::u16string html = ChangeHtml(DiffWords(before, after));
    EXPECT_TRUE(Contains(html, u"<del>alt0 alt1 ")) << Printable(html.substr(0, 200));
    EXPECT_TRUE(Contains(html, u" alt399 <span class=\"aus\">… (19.600 weitere Wörter)</span></del>"));
    EXPECT_TRUE(Contains(html, u" neu399 <span class=\"aus\">… (19.600 weitere Wörter)</span></ins>"));
    EXPECT_FALSE(Contains(html, u"alt400"));
    EXPECT_FALSE(Contains(html, u"neu400"));
    EXPECT_LT(html.size(), 12'000u);
}

TEST(ChangeHtmlTest, SaysWhenTheComparisonWasCoarse) {
    WordDiff diff = DiffWords(u"a b c", u"x y z");
    diff.coarse = true;
    EXPECT_TRUE(Contains(ChangeHtml(diff), u"so stark geändert"));
}

}  // namespace
}  // namespace orvelle::check
