/*
 * Tests SaveValue and GetValue on the program's settings key below the maker's key, which is
 * removed before and after each test. Values are written as REG_SZ text. An absent value gives the
 * caller's default, while a stored empty text gives empty. A write replaces only its own value,
 * and values of several megabytes round-trip unchanged.
 */
#include "settings/settings_store.h"

#include "product.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace orvelle::settings {
namespace {

// Every test starts and ends without the program's settings key.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveSettings(); }
    void TearDown() override { RemoveSettings(); }
    static void RemoveSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath().c_str()); }
};

TEST_F(SettingsStoreTest, WritesTextUnderTheMakersKey) {
    SaveValue(L"_Top", L"1200");
    const std::wstring path =
        std::wstring(L"Software\\") + product::kMaker + L"\\" + product::kSettingsSection;
    wchar_t data[16] = {};
    DWORD bytes = sizeof data;
    DWORD type = 0;
    // RRF_RT_ANY accepts any type, so the test can check for itself that the stored type is
    // REG_SZ.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, path.c_str(), L"_Top", RRF_RT_ANY, &type, data,
                           &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(data, L"1200");
}

TEST_F(SettingsStoreTest, AbsentGivesTheDefaultEmptyGivesEmpty) {
    EXPECT_EQ(GetValue(L"_Top", L"-1"), L"-1") << "no settings key at all";
    SaveValue(L"_Left", L"300");
    EXPECT_EQ(GetValue(L"_Top", L"-1"), L"-1") << "key exists, value does not";
    SaveValue(L"_Top", L"");
    EXPECT_EQ(GetValue(L"_Top", L"-1"), L"") << "stored as the empty text";
    EXPECT_EQ(GetValue(L"_Left", L"-1"), L"300");
}

TEST_F(SettingsStoreTest, EachWriteReplacesOnlyItsKey) {
    SaveValue(L"ProxyName0", L"http.proxy");
    SaveValue(L"ProxyName1", L"ftp.proxy");
    SaveValue(L"ProxyName0", L"other.proxy");
    EXPECT_EQ(GetValue(L"ProxyName0", L""), L"other.proxy");
    EXPECT_EQ(GetValue(L"ProxyName1", L""), L"ftp.proxy");
}

TEST_F(SettingsStoreTest, ValuesOfSeveralMegabytesRoundTrip) {
    std::wstring large(3 * 1024 * 1024 + 7, L'\0');
    // A 17-character pattern with one non-ASCII letter, repeated over 3 MiB + 7 characters, which
    // is about 6 MB of UTF-16.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = L"0123456789ABCDEF\u00e4"[i % 17];
    SaveValue(L"TrackList", large);
    // Compared with == inside EXPECT_TRUE so a failure does not print megabytes of text.
    EXPECT_TRUE(GetValue(L"TrackList", L"") == large);
}

}  // namespace
}  // namespace orvelle::settings
