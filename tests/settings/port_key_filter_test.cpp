/*
 * Checks the port key filter: ProxyPortTB_KeyPress lets ASCII digits and backspace through without
 * a beep, and refuses every other character tried here (letters, punctuation, blank, tab, return,
 * escape, non-ASCII letters and digits) with exactly one MB_OK beep each.
 */
#include "recording_seams.h"
#include "settings/connection_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace orvelle::settings {
namespace {

TEST(PortKeyFilterTest, KeyFilterPassesDigitsAndBackspaceElseBeeps) {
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
