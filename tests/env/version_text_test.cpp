#include "env/version_text.h"

#include <gtest/gtest.h>

#include <cwctype>

#include "version.h"

namespace orvelle::env {
namespace {

TEST(VersionText, FormsAndShortNumbers) {
    struct Case { int flags, major, minor, revision; std::wstring expected; } cases[] = {
        {0, 1, 0, 22, L" (V1.0.22)"},
        {1, 1, 0, 22, L"1.0.22"},
        {256, 1, 0, 22, L" (V1.0)"},
        {257, 1, 0, 22, L"1.0"},
        {2, 1, 0, 22, L""},
        {258, 1, 0, 22, L""},
        {255, 1, 0, 22, L""},
        {1, 12, 3, 0, L"12.3.0"},
        // Revisions from 100 on add a letter to the short number: hundreds rounded half to even.
        {256, 2, 1, 99, L" (V2.1)"},
        {256, 2, 1, 100, L" (V2.1a)"},
        {256, 2, 1, 149, L" (V2.1a)"},
        {256, 2, 1, 150, L" (V2.1b)"},
        {256, 2, 1, 250, L" (V2.1b)"},
        {256, 2, 1, 251, L" (V2.1c)"},
        {256, 2, 1, 349, L" (V2.1c)"},
        {256, 2, 1, 350, L" (V2.1d)"},
        {1, 2, 1, 150, L"2.1.150"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionTextOf(c.flags, c.major, c.minor, c.revision), c.expected)
            << "flags " << c.flags << ", revision " << c.revision;
    }
}

TEST(VersionText, OfThisProgramMatchesTheVersionResource) {
    const std::string resource = ORVELLE_VERSION_TEXT;  // the text the version resource shows
    const std::wstring full(resource.begin(), resource.end());
    EXPECT_EQ(VersionText(kVersionPlain), full);
    EXPECT_EQ(VersionText(kVersionShort | kVersionFramed),
              L" (V" + full.substr(0, full.rfind(L'.')) + L")");
}

OSVERSIONINFOW Record(DWORD platform, DWORD major, DWORD minor, DWORD build) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwPlatformId = platform;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.dwBuildNumber = build;
    return info;
}

TEST(WindowsVersionText, FromTheVersionRecord) {
    struct Case { OSVERSIONINFOW info; std::wstring expected; } cases[] = {
        // Windows 98 SE: major and minor also in the build number's upper half, which wins.
        {Record(VER_PLATFORM_WIN32_WINDOWS, 9, 9, 0x040A08AE), L"4.10.2222"},
        {Record(VER_PLATFORM_WIN32_NT, 10, 0, 19045), L"10.0.19045"},
        {Record(VER_PLATFORM_WIN32_NT, 6, 1, 7601), L"6.1.7601"},
        // Only the low 8 bits of major and minor and the low 16 bits of the build count.
        {Record(VER_PLATFORM_WIN32_NT, 0x105, 0x203, 0x12345678), L"5.3.22136"},
        {OSVERSIONINFOW{}, L"0.0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsVersionTextOf(c.info), c.expected) << c.info.dwPlatformId;
    }
}

TEST(WindowsVersionText, OfTheRunningWindows) {
    const std::wstring text = WindowsVersionText();
    int dots = 0;
    for (const wchar_t c : text) {
        if (c == L'.') ++dots;
        else EXPECT_TRUE(std::iswdigit(c)) << text;
    }
    EXPECT_EQ(dots, 2) << text;
    EXPECT_NE(text.substr(0, 2), L"0.") << text;
}

}  // namespace
}  // namespace orvelle::env
