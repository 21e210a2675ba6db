#include "env/text_format.h"

#include <gtest/gtest.h>

namespace orvelle::env {
namespace {

TEST(TextFormat, FillsPlaceholdersThenExpandsEscapes) {
    struct Case {
        std::wstring tmpl;
        std::initializer_list<std::wstring> args;
        std::wstring expected;
    } cases[] = {
        {L"ab%1cd%2ef", {L"X", L"Y"}, L"abXcdYef"},
        {L"%1-%1", {L"Q"}, L"Q-Q"},
        {L"%3", {L"a", L"b"}, L""},
        {L"%3", {}, L""},
        {L"%2%1", {L"a", L"b"}, L"ba"},
        {L"100% sicher %", {L"x"}, L"100% sicher %"},
        {L"%0 %x %%1", {L"a"}, L"%0 %x %a"},
        // Text inserted by a pass is not scanned again in that pass...
        {L"%1%1", {L"%1"}, L"%1%1"},
        // ...but the later passes see it.
        {L"%1", {L"%2", L"B"}, L"B"},
        {L"%2", {L"A", L"%1"}, L"%1"},
        // The pass for "%1" takes the start of "%10" as well.
        {L"%10", {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"}, L"a0"},
        {L"%9", {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"}, L"i"},
        // Backslashes in arguments are escapes too: "\T" of a path becomes a tab.
        {L"Ordner %1", {L"C:\\Temp"}, L"Ordner C:\temp"},
        {L"Zeile 1\\NZeile 2", {}, L"Zeile 1\rZeile 2"},
        {L"example.org/?find&app=%1&ver=%2&win=%3", {L"Tool", L"2.5.1", L"10.0.19045"},
         L"example.org/?find&app=Tool&ver=2.5.1&win=10.0.19045"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.tmpl, c.args), c.expected) << c.tmpl;
}

TEST(TextFormat, SubstitutionLeavesBackslashesAlone) {
    EXPECT_EQ(SubstitutePlaceholders(L"%1\\n%2", {L"C:\\Temp"}), L"C:\\Temp\\n");
}

TEST(TextFormat, ExpandEscapes) {
    struct Case { std::wstring text, expected; } cases[] = {
        {L"a\\tb", L"a\tb"},
        {L"\\T\\t", L"\t\t"},
        {L"\\N", L"\r"},
        {L"\\n", L"\r"},
        {L"\\L", L"\n"},
        {L"\\h", L"\""},
        {L"\\H", L"\""},
        {L"\\\\", L"\\"},
        {L"\\x", L"x"},
        {L"\\X", L"X"},
        {L"\\ä", L"ä"},
        {L"Ende\\", L"Ende"},
        {L"\\\\\\", L"\\"},
        {L"\\\\t", L"\\t"},
        {L"", L""},
        {L"ohne", L"ohne"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandEscapes(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace orvelle::env
