#include "check/html_entities.h"
#include "check/html_entity_table.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(HtmlEntitiesTest, ReadsAReferenceAsABrowserReadsItInText) {
    struct Case {
        const char16_t* text;
        std::size_t used;  // 0: no reference begins at the '&'
        const char16_t* characters;
    } cases[] = {
        {u"&auml;", 6, u"ä"},
        {u"&AMP;", 5, u"&"},
        {u"&LT;x", 4, u"<"},
        {u"&Amp;", 0, u""},                         // names are case-sensitive
        {u"&copy 2020", 5, u"©"},                   // legacy names need no ';'
        {u"&amp", 4, u"&"},
        {u"&ampx;", 4, u"&"},
        {u"&notit;", 4, u"¬"},                      // the longest name that matches: "not"
        {u"&notin;", 7, u"∉"},
        {u"&noti", 4, u"¬"},
        {u"&hellip", 0, u""},                       // not a legacy name: needs its ';'
        {u"&unknown;", 0, u""},
        {u"&CounterClockwiseContourIntegral;", 33, u"\u2233"},
        {u"&CounterClockwiseContourIntegralX;", 0, u""},
        {u"&nvlt;", 6, u"<\u20D2"},                 // two code points
        {u"&Afr;", 5, u"\U0001D504"},               // beyond the first plane
        {u"&", 0, u""},
        {u"&;", 0, u""},
        {u"&#228;", 6, u"ä"},
        {u"&#xe4", 5, u"ä"},
        {u"&#x;", 0, u""},
        {u"&#x80;", 6, u"€"},
        {u"&#x100000041;", 13, u"\uFFFD"},  // beyond 32 bits: no wrap to "A"
        {u"&#4294967361", 12, u"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_EQ(DecodeCharacterReference(c.text, 0, out), c.used) << Printable(c.text);
        EXPECT_EQ(out, c.characters) << Printable(c.text);
    }
}

// The generated table against the standard's (scripts/make_entity_table.py --check compares
// the whole file with its source): its size, the longest name, and a few rows of each kind.
TEST(HtmlEntitiesTest, TheTableHoldsTheStandardsNames) {
    const auto table = NamedCharacterReferences();
    EXPECT_EQ(table.size(), 2231u);
    std::size_t longest = 0, legacy = 0;
    for (const auto& reference : table) {
        longest = std::max(longest, reference.name.size());
        if (reference.name.back() != ';') ++legacy;
    }
    EXPECT_EQ(longest, kLongestReferenceName);
    EXPECT_EQ(legacy, 106u);
    EXPECT_EQ(table.front().name, "AElig");
    EXPECT_EQ(table.front().characters, u"Æ");
    EXPECT_EQ(table.back().name, "zwnj;");
    EXPECT_EQ(table.back().characters, u"\u200C");
}

}  // namespace
}  // namespace orvelle::check
