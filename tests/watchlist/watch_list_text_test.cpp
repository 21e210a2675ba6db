// The text rules under the watch list: fields of a text, numbers at the start of a field, and the
// reading of a stored list, including damaged ones.
#include "watchlist/entry_details.h"
#include "watchlist/get_field.h"
#include "watchlist/leading_number.h"
#include "watchlist/watch_list_store.h"

#include <gtest/gtest.h>

namespace orvelle::watchlist {
namespace {

// The cases pin GetField's rules: fields count from 1, and index 0 or an index past the last field
// gives an empty string. A leading separator makes an empty first field, and a multi-character
// separator such as "::" is matched whole. Case only matters when ignoreCase is set: in "aXbxc"
// with separator "x", field 1 is "aXb" when case counts, but field 2 is "b" when it is ignored.
TEST(GetFieldTest, SplitsAtTheSeparator) {
    struct Case {
        const wchar_t* text;
        int n;
        const wchar_t* separator;
        bool ignoreCase;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"www.example.com/seite.html", 1, L"/", false, L"www.example.com"},
        {L"example.org", 1, L"/", false, L"example.org"},
        {L"https://example.org/x", 1, L"/", false, L"https:"},
        {L"a\tb\tc", 2, L"\t", false, L"b"},
        {L"a\tb\tc", 3, L"\t", false, L"c"},
        {L"a\tb\tc", 4, L"\t", false, L""},
        {L"a\t\tc", 2, L"\t", false, L""},
        {L"", 1, L"\t", false, L""},
        {L"/lead", 1, L"/", false, L""},
        {L"/lead", 2, L"/", false, L"lead"},
        {L"eins zwei", 2, L"", false, L"zwei"},  // empty separator means a blank
        {L"aXbxc", 1, L"x", false, L"aXb"},
        {L"aXbxc", 2, L"x", true, L"b"},
        {L"aXbxc", 3, L"x", true, L"c"},
        {L"a::b::c", 2, L"::", false, L"b"},
        {L"a\tb", 0, L"\t", false, L""},
    };
    for (const Case& c : cases) {
        // The streamed message names the text, field index and separator, so a failure shows which
        // table row broke.
        EXPECT_EQ(GetField(c.text, c.n, c.separator, c.ignoreCase), c.expected)
            << "text " << ::testing::PrintToString(std::wstring(c.text)) << ", field " << c.n
            << ", separator " << ::testing::PrintToString(std::wstring(c.separator))
            << (c.ignoreCase ? ", ignoring case" : "");
    }
}

TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    struct Case {
        const wchar_t* field;
        int expected;
    };
    // The cases show that leading blanks and a sign are accepted and reading stops at the first
    // non-digit, so "1.9" gives 1. No digits at all gives 0, and values beyond int clamp to its
    // limits. The minimum is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit in int.
    const Case cases[] = {
        {L"2", 2},        {L"2abc", 2},     {L"", 0},        {L"abc", 0},
        {L"-1", -1},      {L"+3", 3},       {L"  4", 4},     {L"007", 7},
        {L"1.9", 1},      {L"-", 0},        {L"99999999999", 2147483647},
        {L"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingNumber(c.field), c.expected)
            << "field " << ::testing::PrintToString(std::wstring(c.field));
    }
}

// The address and the three numbers are joined by single tabs, with no trailing tab. An empty
// address still leaves the leading tab, and a negative number keeps its sign.
TEST(EntryDetailsTest, ComposesAddressAndNumbersWithTabs) {
    EXPECT_EQ(ComposeEntryDetails(L"ftp.example.net/pub", 2, 0, 1), L"ftp.example.net/pub\t2\t0\t1");
    EXPECT_EQ(ComposeEntryDetails(L"", -1, 10, 0), L"\t-1\t10\t0");
}

// Records are split at CR and fields at tab, in the order name, address, interval, alarm type and
// threshold. Missing fields become empty or 0, and extra fields are ignored. Numbers are read as
// LeadingNumber reads them, so "2abc" gives 2. Each empty record, including one after a trailing
// CR, still yields an all-empty entry.
TEST(ParseWatchListTextTest, ReadsEveryRecordWithoutDroppingAny) {
    struct Expected {
        const wchar_t* name;
        const wchar_t* address;
        int interval, alarmType, threshold;
    };
    struct Case {
        const wchar_t* what;
        const wchar_t* text;
        std::vector<Expected> entries;
    };
    const Case cases[] = {
        {L"empty text", L"", {}},
        {L"two records",
         L"a\thttp://a/\t0\t1\t2\rb\tb.example\t4\t0\t1",
         {{L"a", L"http://a/", 0, 1, 2}, {L"b", L"b.example", 4, 0, 1}}},
        {L"extra fields ignored", L"a\tx\t1\t1\t1\textra\tmore", {{L"a", L"x", 1, 1, 1}}},
        {L"missing numbers", L"a\tx\t3", {{L"a", L"x", 3, 0, 0}}},
        {L"name only", L"alone", {{L"alone", L"", 0, 0, 0}}},
        {L"numbers with text after them", L"a\tx\t2abc\t\t-1", {{L"a", L"x", 2, 0, -1}}},
        {L"numbers outside the lists kept", L"a\tx\t7\t5\t99", {{L"a", L"x", 7, 5, 99}}},
        {L"empty record between", L"a\tx\t1\t1\t1\r\rb\ty\t0\t0\t0",
         {{L"a", L"x", 1, 1, 1}, {L"", L"", 0, 0, 0}, {L"b", L"y", 0, 0, 0}}},
        {L"trailing CR", L"a\tx\t1\t1\t1\r", {{L"a", L"x", 1, 1, 1}, {L"", L"", 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // The case description is attached to every failure raised inside this iteration.
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.what)));
        const auto entries = ParseWatchListText(c.text);
        // ASSERT stops this case on a count mismatch, so the loop below never indexes c.entries
        // past its end.
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, c.entries[i].name) << "record " << i;
            EXPECT_EQ(entries[i].address, c.entries[i].address) << "record " << i;
            EXPECT_EQ(entries[i].interval, c.entries[i].interval) << "record " << i;
            EXPECT_EQ(entries[i].alarmType, c.entries[i].alarmType) << "record " << i;
            // The table's threshold column is compared against the entry's alarmThreshold.
            EXPECT_EQ(entries[i].alarmThreshold, c.entries[i].threshold) << "record " << i;
        }
    }
}

}  // namespace
}  // namespace orvelle::watchlist
