/*
 * Table tests for the port rules. ValidatedPortText turns field text into a port from 1 to 32767,
 * or 8080 otherwise. ReadWholeNumber reads a leading rounded number that fits 32 bits, and
 * RangeOrDefault keeps a value only inside inclusive bounds. StoredPortDisplayText shows a stored
 * value's leading number. The port key filter is tested the same way as in its own test.
 */
#include "settings/port_rules.h"

#include "recording_seams.h"
#include "settings/connection_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace orvelle::settings {
namespace {

TEST(PortRulesTest, FieldTextBecomesAPortOr8080) {
    struct Case {
        const wchar_t* field;
        const wchar_t* port;
    } cases[] = {
        {L"80", L"80"},          {L"0080", L"80"},         {L" 80", L"80"},
        {L"\t 443", L"443"},     {L"1", L"1"},             {L"32767", L"32767"},
        {L"32768", L"8080"},     {L"65535", L"8080"},      {L"0", L"8080"},
        {L"", L"8080"},          {L"proxy", L"8080"},      {L"80abc", L"80"},
        {L"123456789012", L"8080"},                        // twelve digits: beyond 32 bits
        {L"4294967376", L"8080"},                          // 2^32 + 80 must not wrap to 80
        {L"00000000000000443", L"443"},                    // many digits, small number
        {L"80.5", L"80"},        {L"81.5", L"82"},         {L"80.51", L"81"},
        {L"80.4999", L"80"},     {L"32767.5", L"8080"},    {L"0.5", L"8080"},
        {L"-80", L"8080"},       {L"+80", L"80"},          {L"8e2", L"8"},
        {L"\u0663\u0663", L"8080"},                         // other scripts' digits are no number
    };
    for (const Case& c : cases) EXPECT_EQ(ValidatedPortText(c.field), c.port) << c.field;
}

TEST(PortRulesTest, WholeNumbersBeyond32BitsHaveNoValue) {
    struct Case {
        const wchar_t* text;
        std::optional<int> value;
    } cases[] = {
        {L"2147483647", 2147483647},  {L"-2147483648", -2147483647 - 1},
        {L"2147483648", std::nullopt}, {L"-2147483649", std::nullopt},
        {L"2147483646.5", 2147483646}, {L"2147483647.5", std::nullopt},
        {L"99999999999999999999999", std::nullopt},
        {L"-0.4", 0}, {L"-", 0}, {L".", 0}, {L".6", 1},
    };
    // Rounding happens before the 32-bit check: 2147483647.5 rounds to 2147483648 and has no
    // value, while 2147483646.5 rounds to the even 2147483646. A lone "-" or "." reads as 0, and
    // ".6" rounds to 1.
    for (const Case& c : cases) EXPECT_EQ(ReadWholeNumber(c.text), c.value) << c.text;
}

TEST(PortRulesTest, RangeOrDefaultKeepsOnlyValuesInside) {
    // Both bounds are inclusive: 1 and 32767 stay, while 0, 32768 and -5 give the default.
    EXPECT_EQ(RangeOrDefault(1, 1, 32767, 8080), 1);
    EXPECT_EQ(RangeOrDefault(32767, 1, 32767, 8080), 32767);
    EXPECT_EQ(RangeOrDefault(0, 1, 32767, 8080), 8080);
    EXPECT_EQ(RangeOrDefault(32768, 1, 32767, 8080), 8080);
    EXPECT_EQ(RangeOrDefault(-5, 1, 32767, 8080), 8080);
}

TEST(PortRulesTest, StoredPortShowsTheNumberItBeginsWith) {
    struct Case {
        const wchar_t* stored;
        const wchar_t* shown;
    } cases[] = {
        {L"", L"0"},  {L"abc", L"0"},        {L"8080", L"8080"},
        {L" 0080", L"80"}, {L"443x", L"443"}, {L"123456789012", L"123456789012"},
        {L"-3", L"-3"}, {L"-0", L"0"},
    };
    // No range check applies here: twelve digits and "-3" are shown as read, "-0" shows as "0",
    // and text without a leading number shows "0".
    for (const Case& c : cases) EXPECT_EQ(StoredPortDisplayText(c.stored), c.shown) << c.stored;
}

TEST(PortRulesTest, KeyFilterPassesDigitsAndBackspaceElseBeeps) {
    testing::RecordingSeams seams;
    for (const wchar_t passes : std::wstring(L"0123456789\b")) {
        EXPECT_TRUE(ProxyPortTB_KeyPress(0, passes)) << static_cast<int>(passes);
    }
    EXPECT_TRUE(seams.beeps.empty());
    const std::wstring swallowed = L"aZ-. \t\r\x1b+,\u00e4\u0663";
    for (const wchar_t character : swallowed) {
        const std::size_t beepsBefore = seams.beeps.size();
        EXPECT_FALSE(ProxyPortTB_KeyPress(1, character)) << static_cast<int>(character);
        ASSERT_EQ(seams.beeps.size(), beepsBefore + 1) << static_cast<int>(character);
        EXPECT_EQ(seams.beeps.back(), static_cast<UINT>(MB_OK));
    }
}

}  // namespace
}  // namespace orvelle::settings
