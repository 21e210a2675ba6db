/*
 * Checks the port rules behind a port field. ValidatedPortText reads the leading number of a field
 * through the whole-number reader and keeps it only inside 1..32767, falling back to 8080.
 * StoredPortDisplayText shows a stored value's leading number with no range check.
 * PassesPortKeyFilter decides which typed characters reach the field.
 */
#include "core/port_rules.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvelle::core {
namespace {

using testing::Shown;

// Leading blanks and tabs, leading zeros and a '+' are accepted, and reading stops at the first
// character that is not part of a number. Halves round to even, so 80.5 gives 80 and 81.5 gives
// 82, and 0.5 rounds to 0, which is out of range. An 'e' ends the number, so "8e2" reads 8.
TEST(PortRulesTest, FieldTextBecomesAPortOr8080) {
    struct Case {
        const char16_t* field;
        const char16_t* port;
    } cases[] = {
        {u"80", u"80"},          {u"0080", u"80"},         {u" 80", u"80"},
        {u"\t 443", u"443"},     {u"1", u"1"},             {u"32767", u"32767"},
        {u"32768", u"8080"},     {u"65535", u"8080"},      {u"0", u"8080"},
        {u"", u"8080"},          {u"proxy", u"8080"},      {u"80abc", u"80"},
        {u"123456789012", u"8080"},                        // twelve digits: beyond 32 bits
        {u"4294967376", u"8080"},                          // 2^32 + 80 must not wrap to 80
        {u"00000000000000443", u"443"},                    // many digits, small number
        {u"80.5", u"80"},        {u"81.5", u"82"},         {u"80.51", u"81"},
        {u"80.4999", u"80"},     {u"32767.5", u"8080"},    {u"0.5", u"8080"},
        {u"-80", u"8080"},       {u"+80", u"80"},          {u"8e2", u"8"},
        {u"\u0663\u0663", u"8080"},                         // other scripts' digits are no number
    };
    for (const Case& c : cases) EXPECT_EQ(ValidatedPortText(c.field), c.port) << Shown(c.field);
}

// The range check comes after rounding: 2147483647.5 rounds to 2147483648, one beyond INT_MAX, and
// gives no value. Text without digits, such as "-" or ".", reads 0 rather than failing.
TEST(PortRulesTest, WholeNumbersBeyond32BitsHaveNoValue) {
    struct Case {
        const char16_t* text;
        std::optional<int> value;
    } cases[] = {
        {u"2147483647", 2147483647},  {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt}, {u"-2147483649", std::nullopt},
        {u"2147483646.5", 2147483646}, {u"2147483647.5", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"-0.4", 0}, {u"-", 0}, {u".", 0}, {u".6", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadWholeNumber(c.text), c.value) << Shown(c.text);
}

// Both bounds are inclusive, and anything outside them gives the default.
TEST(PortRulesTest, RangeOrDefaultKeepsOnlyValuesInside) {
    EXPECT_EQ(RangeOrDefault(1, 1, 32767, 8080), 1);
    EXPECT_EQ(RangeOrDefault(32767, 1, 32767, 8080), 32767);
    EXPECT_EQ(RangeOrDefault(0, 1, 32767, 8080), 8080);
    EXPECT_EQ(RangeOrDefault(32768, 1, 32767, 8080), 8080);
    EXPECT_EQ(RangeOrDefault(-5, 1, 32767, 8080), 8080);
}

// Leading blanks and zeros are dropped, text without a leading number shows "0", and "-0" shows
// "0". A twelve-digit value is shown whole, because this path neither limits the range nor falls
// back to 8080.
TEST(PortRulesTest, StoredPortShowsTheNumberItBeginsWith) {
    struct Case {
        const char16_t* stored;
        const char16_t* shown;
    } cases[] = {
        {u"", u"0"},  {u"abc", u"0"},        {u"8080", u"8080"},
        {u" 0080", u"80"}, {u"443x", u"443"}, {u"123456789012", u"123456789012"},
        {u"-3", u"-3"}, {u"-0", u"0"},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredPortDisplayText(c.stored), c.shown) << Shown(c.stored);
}

// Only ASCII digits and backspace pass. Signs, the decimal point, control keys, Latin-1 letters
// and other scripts' digits are swallowed.
TEST(PortRulesTest, KeyFilterPassesDigitsAndBackspaceOnly) {
    for (const char16_t passes : std::u16string(u"0123456789\b"))
        EXPECT_TRUE(PassesPortKeyFilter(passes)) << static_cast<int>(passes);
    for (const char16_t swallowed : std::u16string(u"aZ-. \t\r\x1b+,\u00e4\u0663"))
        EXPECT_FALSE(PassesPortKeyFilter(swallowed)) << static_cast<int>(swallowed);
}

}  // namespace
}  // namespace orvelle::core
