/*
 * Tests the registry helpers on a scratch key below the maker's key that is removed around each
 * test. Writing creates missing keys on the way. An empty string value still exists, and deleting
 * an absent value or a value under an absent key does nothing. Reading an absent key or value
 * gives empty text. REG_SZ and REG_EXPAND_SZ text comes back as stored and unexpanded, an
 * unterminated string comes back whole, and a non-string value reads as empty but still exists.
 */
#include "settings/registry_values.h"

#include "product.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace orvelle::settings {
namespace {

// A key of the tests' own below the maker's key, removed before and after each test.
class RegistryValuesTest : public ::testing::Test {
protected:
    const std::wstring path = std::wstring(L"Software\\") + product::kMaker + L"\\RegistryValuesTest";
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()); }

    void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        // Writes raw bytes with RegSetKeyValueW, so a test can store shapes the helpers would not
        // write themselves, such as an unterminated string or a DWORD.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, type, data, bytes),
                  ERROR_SUCCESS);
    }
};

TEST_F(RegistryValuesTest, WritesCreateTheKeyAndReadBack) {
    WriteRegValue(HKEY_CURRENT_USER, path + L"\\Nested\\Deeper", L"Name", L"C:\\Programme\\x.exe");
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path + L"\\Nested\\Deeper", L"Name"),
              L"C:\\Programme\\x.exe");
    WriteRegValue(HKEY_CURRENT_USER, path, L"Name", L"");
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, path, L"Name")) << "an empty value exists";
    DeleteRegValue(HKEY_CURRENT_USER, path, L"Name");
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, path, L"Name"));
    DeleteRegValue(HKEY_CURRENT_USER, path, L"Name");  // already gone: nothing happens
    DeleteRegValue(HKEY_CURRENT_USER, path + L"\\Missing", L"Name");
}

TEST_F(RegistryValuesTest, MissingKeyOrValueReadsEmpty) {
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, path, L"Startup"));
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, L"Startup"), L"");
    WriteRegValue(HKEY_CURRENT_USER, path, L"Other", L"x");
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, path, L"Startup"));
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, L"Startup"), L"");
}

TEST_F(RegistryValuesTest, ReadsStringsAsStored) {
    const std::wstring longest(5000, L'L');
    // 5000 characters plus the terminator make 10002 bytes, to show that long values are read
    // completely.
    SetRaw(L"Longest", REG_SZ, longest.c_str(), static_cast<DWORD>((longest.size() + 1) * 2));
    const wchar_t expand[] = L"%USERPROFILE%\\Start Menu";
    SetRaw(L"Expand", REG_EXPAND_SZ, expand, sizeof expand);
    const wchar_t unterminated[] = {L'a', L'b', L'c'};
    // Six bytes with no terminating zero; the read still gives "abc".
    SetRaw(L"Unterminated", REG_SZ, unterminated, sizeof unterminated);
    const DWORD number = 42;
    SetRaw(L"Number", REG_DWORD, &number, sizeof number);

    struct Case {
        const wchar_t* name;
        std::wstring text;
    } cases[] = {
        {L"Longest", longest},
        {L"Expand", L"%USERPROFILE%\\Start Menu"},  // not expanded
        {L"Unterminated", L"abc"},
        {L"Number", L""},
    };
    for (const Case& c : cases) {
        // A DWORD value reads as empty text, yet RegValueExists still reports it.
        EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, path, c.name), c.text) << c.name;
        EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, path, c.name)) << c.name;
    }
}

}  // namespace
}  // namespace orvelle::settings
