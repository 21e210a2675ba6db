#include "core/text_format.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvelle::core {
namespace {

using testing::Shown;

TEST(TextFormat, FillsPlaceholdersThenExpandsEscapes) {
    struct Case {
        std::u16string tmpl;
        std::vector<std::u16string> args;
        std::u16string expected;
    } cases[] = {
        {u"ab%1cd%2ef", {u"X", u"Y"}, u"abXcdYef"},
        {u"%1-%1", {u"Q"}, u"Q-Q"},
        {u"%3", {u"a", u"b"}, u""},
        {u"%3", {}, u""},
        {u"%2%1", {u"a", u"b"}, u"ba"},
        {u"100% sicher %", {u"x"}, u"100% sicher %"},
        {u"%0 %x %%1", {u"a"}, u"%0 %x %a"},
        // Text inserted by a pass is not scanned again in that pass...
        {u"%1%1", {u"%1"}, u"%1%1"},
        // ...but the later passes see it.
        {u"%1", {u"%2", u"B"}, u"B"},
        {u"%2", {u"A", u"%1"}, u"%1"},
        // The pass for "%1" takes the start of "%10" as well.
        {u"%10", {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}, u"a0"},
        {u"%9", {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"}, u"i"},
        // The eleventh argument has no placeholder.
        {u"%11", {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k"}, u"a1"},
        // Backslashes in arguments are escapes too: "\T" of a path becomes a tab.
        {u"Ordner %1", {u"C:\\Temp"}, u"Ordner C:\temp"},
        {u"Zeile 1\\NZeile 2", {}, u"Zeile 1\rZeile 2"},
        {u"example.org/?find&app=%1&ver=%2&win=%3", {u"Tool", u"2.5.1", u"10.0.19045"},
         u"example.org/?find&app=Tool&ver=2.5.1&win=10.0.19045"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.tmpl, c.args), c.expected) << Shown(c.tmpl);
}

TEST(TextFormat, SubstitutionLeavesBackslashesAlone) {
    EXPECT_EQ(SubstitutePlaceholders(u"%1\\n%2", {u"C:\\Temp"}), u"C:\\Temp\\n");
}

TEST(TextFormat, ExpandEscapes) {
    struct Case { std::u16string text, expected; } cases[] = {
        {u"a\\tb", u"a\tb"},
        {u"\\T\\t", u"\t\t"},
        {u"\\N", u"\r"},
        {u"\\n", u"\r"},
        {u"\\L", u"\n"},
        {u"\\h", u"\""},
        {u"\\H", u"\""},
        {u"\\\\", u"\\"},
        {u"\\x", u"x"},
        {u"\\X", u"X"},
        {u"\\ä", u"ä"},
        {u"Ende\\", u"Ende"},
        {u"\\\\\\", u"\\"},
        {u"\\\\t", u"\\t"},
        {u"", u""},
        {u"ohne", u"ohne"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandEscapes(c.text), c.expected) << Shown(c.text);
}

}  // namespace
}  // namespace orvelle::core
