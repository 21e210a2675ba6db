#include "check/change_text.h"

#include "check/change_html.h"
#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(ChangeTextTest, ShowsTheChangeOfTheHtmlFragmentAsText) {
    const struct {
        const char16_t* before;
        const char16_t* after;
        const char16_t* text;
    } cases[] = {
        {u"Brot kostet 2 Euro", u"Brot kostet 3 Euro", u"Brot kostet [-2-] {+3+} Euro"},
        {u"a b", u"a b c", u"a b {+c+}"},
        // Markup and references of the page's text come back as the characters they were.
        {u"x <b>&amp; \"q\" 'y'", u"x <i>&amp; \"q\" 'y'", u"x [-<b>&amp;-] {+<i>&amp;+} \"q\" 'y'"},
    };
    for (const auto& c : cases) {
        const std::u16string html = ChangeHtml(DiffWords(c.before, c.after));
        EXPECT_EQ(ChangeText(html), c.text) << Printable(html);
    }
}

TEST(ChangeTextTest, AFoldedRunSaysItsSizeAndACoarseComparisonItsNote) {
    std::u16string before, after;
    for (int i = 0; i < 50; ++i) after += u"neu" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
    const std::u16string text = ChangeText(ChangeHtml(DiffWords(u"alt", after)));
    EXPECT_EQ(text.rfind(u"1 Wort gelöscht (3 Zeichen), 50 Wörter eingefügt (200 Zeichen): [-alt-] {+neua neub", 0), 0u)
        << Printable(text);
    EXPECT_EQ(ChangeText(u"<div>a</div>\n<p class=\"hinweis\">Hinweis &#8222;x&#x201C; &#0; &bogus; & 1</p>\n"),
              u"a\nHinweis „x“ \uFFFD &bogus; & 1");
}

}  // namespace
}  // namespace orvelle::check
