/*
 * Checks DroppedEntry, which turns dropped text into a WatchEntry. The first line that is not all
 * blanks becomes the address, kept in its case. The name is that line lower-cased by the mapping
 * passed in, with its scheme prefixes removed and cut at the first '/'. The interval and alarm
 * fields always take the kDropped constants. LatinLowerCase stands in for the platform's mapping,
 * and text holding only blank lines gives no entry.
 */
#include "core/dropped_entry.h"

#include "core/choice_lists.h"
#include "latin_lower_case.h"
#include "test_printing.h"

#include <gtest/gtest.h>

namespace orvelle::core {
namespace {

using testing::LatinLowerCase;
using testing::Shown;

TEST(DroppedEntryTest, AddressIsTheFirstLineAndNameItsHost) {
    struct Case {
        const char16_t* dropped;
        const char16_t* name;
        const char16_t* address;
    };
    const Case cases[] = {
        {u"HTTP://WWW.Example.COM/Seite.html", u"www.example.com", u"HTTP://WWW.Example.COM/Seite.html"},
        {u"ftp://files.example.net", u"files.example.net", u"ftp://files.example.net"},
        {u"example.org", u"example.org", u"example.org"},
        {u"https://secure.example.org/login", u"secure.example.org", u"https://secure.example.org/login"},
        {u"HTTPS://Shop.Example/a", u"shop.example", u"HTTPS://Shop.Example/a"},
        {u"http://example.com/a\r\nhttp://example.com/b", u"example.com", u"http://example.com/a"},
        {u"http://example.com/\nTitel der Seite", u"example.com", u"http://example.com/"},
        {u"\r\nhttp://example.com/", u"example.com", u"http://example.com/"},
        {u"  \t\r\n\nhttp://spaet.example/x\nzwei", u"spaet.example", u"http://spaet.example/x"},
        {u"http://example.com/a\tb", u"example.com", u"http://example.com/a b"},
        {u"\thttp://tab.example/", u" tab.example", u" http://tab.example/"},
        {u"Ftp://Mixed.Example/x", u"mixed.example", u"Ftp://Mixed.Example/x"},
        {u" http://blank.example/", u" blank.example", u" http://blank.example/"},
        {u"http://ftp://http://nested.example/", u"nested.example", u"http://ftp://http://nested.example/"},
        {u"htftp://tp://joined.example/", u"joined.example", u"htftp://tp://joined.example/"},
        {u"http://\u00c4RGER.example/\U0001F600", u"\u00e4rger.example", u"http://\u00c4RGER.example/\U0001F600"},
    };
    for (const Case& c : cases) {
        const std::optional<WatchEntry> entry = DroppedEntry(c.dropped, LatinLowerCase);
        // ASSERT stops this test before the dereference below when no entry comes back.
        ASSERT_TRUE(entry) << "dropped " << Shown(c.dropped);
        EXPECT_EQ(*entry, (WatchEntry{c.name, c.address, kDroppedInterval, kDroppedAlarmType,
                                      kDroppedAlarmThreshold}))
            << "dropped " << Shown(c.dropped);
    }
}

// An empty text, or one of blanks, tabs and line breaks alone, gives std::nullopt and not an entry
// with an empty address.
TEST(DroppedEntryTest, ATextOfBlankLinesHoldsNoAddress) {
    for (const char16_t* text : {u"", u"\r\n", u" \t\r\n  \n\t"})
        EXPECT_FALSE(DroppedEntry(text, LatinLowerCase)) << Shown(text);
}

// The prefix removal runs on the already mapped text: had it run first, the name would have been
// "EXAMPLE.COM" rather than the text up to the first '/'.
TEST(DroppedEntryTest, NameIsTakenFromThePlatformsLowerCase) {
    const auto upper = [](std::u16string_view text) {
        std::u16string result(text);
        for (char16_t& c : result)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
        return result;
    };
    // In upper case no "http://" is left to remove.
    EXPECT_EQ(DroppedEntry(u"http://example.com/", upper)->name, u"HTTP:");
}

}  // namespace
}  // namespace orvelle::core
