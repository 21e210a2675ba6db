// The text rules under the watch list: fields of a text, numbers at the start of a field, and the
// writing and reading of a stored list, including damaged ones.
#include "core/get_field.h"
#include "core/leading_number.h"
#include "core/watch_list_text.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace orvelle::core {
namespace {

using testing::Shown;

// Fields are counted from 1. A count past the last field, zero or negative gives empty text. With
// ignoreCase the separator matches letters of either case, also beyond ASCII. For "aaa" split at
// "aa", the first match at 0 leaves field 1 empty and field 2 is the remaining "a".
TEST(GetFieldTest, SplitsAtTheSeparator) {
    struct Case {
        const char16_t* text;
        int n;
        const char16_t* separator;
        bool ignoreCase;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"www.example.com/seite.html", 1, u"/", false, u"www.example.com"},
        {u"example.org", 1, u"/", false, u"example.org"},
        {u"https://example.org/x", 1, u"/", false, u"https:"},
        {u"a\tb\tc", 2, u"\t", false, u"b"},
        {u"a\tb\tc", 3, u"\t", false, u"c"},
        {u"a\tb\tc", 4, u"\t", false, u""},
        {u"a\t\tc", 2, u"\t", false, u""},
        {u"", 1, u"\t", false, u""},
        {u"/lead", 1, u"/", false, u""},
        {u"/lead", 2, u"/", false, u"lead"},
        {u"eins zwei", 2, u"", false, u"zwei"},  // empty separator means a blank
        {u"aXbxc", 1, u"x", false, u"aXb"},
        {u"aXbxc", 2, u"x", true, u"b"},
        {u"aXbxc", 3, u"x", true, u"c"},
        {u"\u00e4\u00c4b", 2, u"\u00e4", true, u""},  // case beyond ASCII
        {u"a::b::c", 2, u"::", false, u"b"},
        {u"aaa", 2, u"aa", false, u"a"},  // separators do not overlap
        {u"a\tb", 0, u"\t", false, u""},
        {u"a\tb", -1, u"\t", false, u""},
    };
    for (const Case& c : cases) {
        // The message names the text, field, separator and case setting, since every case fails on
        // the same line.
        EXPECT_EQ(GetField(c.text, c.n, c.separator, c.ignoreCase), c.expected)
            << "text " << Shown(c.text) << ", field " << c.n << ", separator " << Shown(c.separator)
            << (c.ignoreCase ? ", ignoring case" : "");
    }
}

// Blanks and a sign may come before the digits, and reading stops at the first non-digit. Text
// without digits gives 0. Values past the int range are clamped to INT_MAX or INT_MIN. A tab
// before the digits gives 0, unlike a blank.
TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    struct Case {
        const char16_t* field;
        int expected;
    };
    const Case cases[] = {
        {u"2", 2},        {u"2abc", 2},     {u"", 0},        {u"abc", 0},
        {u"-1", -1},      {u"+3", 3},       {u"  4", 4},     {u"007", 7},
        {u"1.9", 1},      {u"-", 0},        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},         {u"2147483648", INT_MAX},
        {u"-2147483648", INT_MIN},          {u"\t5", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.field), c.expected) << "field " << Shown(c.field);
}

// Each record is name, address and three numbers joined by tabs. Records are joined by a single
// CR, with none after the last. An empty list gives empty text, and INT_MIN is written out in
// full.
TEST(ComposeWatchListTextTest, WritesRecordsWithTabsJoinedByCr) {
    EXPECT_EQ(ComposeWatchListText({}), u"");
    EXPECT_EQ(ComposeWatchListText({{u"ftp", u"ftp.example.net/pub", 2, 0, 1}}),
              u"ftp\tftp.example.net/pub\t2\t0\t1");
    EXPECT_EQ(ComposeWatchListText({{u"", u"", -1, 10, 0}, {u"b", u"x", INT_MIN, INT_MAX, 7}}),
              u"\t\t-1\t10\t0\rb\tx\t-2147483648\t2147483647\t7");
}

// The overload that writes into a buffer leaves nothing of the buffer's old contents, even when
// they were longer than the new text.
TEST(ComposeWatchListTextTest, ComposingIntoABufferReplacesWhatItHeld) {
    std::u16string buffer = u"old contents that are longer than the new text";
    ComposeWatchListText({{u"a", u"b", 1, 2, 3}}, buffer);
    EXPECT_EQ(buffer, u"a\tb\t1\t2\t3");
}

// Missing numbers and fields without digits become 0. Fields past the fifth are ignored. An empty
// record, including one after a trailing CR, becomes an all-empty entry. Only CR ends a record; an
// LF stays in its field.
TEST(ParseWatchListTextTest, ReadsEveryRecordWithoutDroppingAny) {
    struct Case {
        const char* what;
        const char16_t* text;
        std::vector<WatchEntry> entries;
    };
    const Case cases[] = {
        {"empty text", u"", {}},
        {"two records",
         u"a\thttp://a/\t0\t1\t2\rb\tb.example\t4\t0\t1",
         {{u"a", u"http://a/", 0, 1, 2}, {u"b", u"b.example", 4, 0, 1}}},
        {"extra fields ignored", u"a\tx\t1\t1\t1\textra\tmore", {{u"a", u"x", 1, 1, 1}}},
        {"missing numbers", u"a\tx\t3", {{u"a", u"x", 3, 0, 0}}},
        {"name only", u"alone", {{u"alone", u"", 0, 0, 0}}},
        {"numbers with text after them", u"a\tx\t2abc\t\t-1", {{u"a", u"x", 2, 0, -1}}},
        {"numbers outside the lists kept", u"a\tx\t7\t5\t99", {{u"a", u"x", 7, 5, 99}}},
        {"empty record between", u"a\tx\t1\t1\t1\r\rb\ty\t0\t0\t0",
         {{u"a", u"x", 1, 1, 1}, {u"", u"", 0, 0, 0}, {u"b", u"y", 0, 0, 0}}},
        {"trailing CR", u"a\tx\t1\t1\t1\r", {{u"a", u"x", 1, 1, 1}, {u"", u"", 0, 0, 0}}},
        {"LF stays in its field", u"a\nb\tx\t1\t1\t1", {{u"a\nb", u"x", 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels failures with the case name, since comparing the whole vectors does
        // not say which case failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseWatchListText(c.text), c.entries);
    }
}

// The round trip covers non-ASCII letters, a character outside the BMP, an all-empty entry and the
// extremes of int.
TEST(ParseWatchListTextTest, ReadsBackWhatWasComposed) {
    const std::vector<WatchEntry> entries = {
        {u"M\u00fcller \U0001F600", u"http://m\u00fcller.example/", 4, 1, 2},
        {u"", u"", 0, 0, 0},
        {u"grenzen", u"ftp://x", INT_MIN, INT_MAX, -1},
    };
    EXPECT_EQ(ParseWatchListText(ComposeWatchListText(entries)), entries);
}

}  // namespace
}  // namespace orvelle::core
