// A web address handed to the browser's registered command: one argument, whatever the command
// looks like.
#include "runtime/open_with_shell.h"

#include <gtest/gtest.h>

namespace orvelle::runtime {
namespace {

TEST(OpenWithShellTest, TheAddressBecomesOneArgumentOfTheRegisteredCommand) {
    struct Case {
        const wchar_t* command;
        const wchar_t* address;
        const wchar_t* line;
    };
    const Case cases[] = {
        // Wine's: the place already quoted.
        {L"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"", L"http://a.example/x",
         L"\"C:\\windows\\system32\\winebrowser.exe\" \"http://a.example/x\""},
        {L"\"C:\\Browser\\browser.exe\" --single-argument %1", L"https://a.example/?q=1 2",
         L"\"C:\\Browser\\browser.exe\" --single-argument \"https://a.example/?q=1 2\""},
        {L"browser.exe -url \"%L\"", L"http://a.example/", L"browser.exe -url \"http://a.example/\""},
        {L"browser.exe", L"http://a.example/", L"browser.exe \"http://a.example/\""},
        // A quotation mark would end the argument; backslashes before the closing one would
        // escape it.
        {L"b.exe \"%1\"", L"http://a.example/\" --flag", L"b.exe \"http://a.example/%22 --flag\""},
        {L"b.exe %1", L"http://a.example/x\\\\", L"b.exe \"http://a.example/x\\\\\\\\\""},
        // Through cmd, unquoted in the command: quoted here, an '&' stays inside the argument;
        // arguments after the place stay arguments of their own.
        {L"cmd /c C:\\p\\log.exe %1", L"http://a.example/?a=1&C:\\p\\log.exe&b=\\",
         L"cmd /c C:\\p\\log.exe \"http://a.example/?a=1&C:\\p\\log.exe&b=\\\\\""},
        {L"\"b.exe\" \"%1\" --weiter", L"http://a.example/x\\", L"\"b.exe\" \"http://a.example/x\\\\\" --weiter"},
        // No further parameters; the address's % signs are not expanded.
        {L"b.exe %1 %*", L"http://a.example/%USERNAME%", L"b.exe \"http://a.example/%USERNAME%\" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.command)));
        EXPECT_EQ(CommandLineFor(c.command, c.address), c.line);
    }
}

TEST(OpenWithShellTest, OnlyWebAddressesCountAsSuch) {
    EXPECT_TRUE(IsWebAddress(L"HTTP://a.example/"));
    EXPECT_TRUE(IsWebAddress(L"https://a.example/"));
    EXPECT_TRUE(IsWebAddress(L"ftp://a.example/"));
    EXPECT_FALSE(IsWebAddress(L"C:\\Hilfe\\index.htm"));
    EXPECT_FALSE(IsWebAddress(L"mailto:support@tamsel.example"));
    EXPECT_FALSE(IsWebAddress(L"www.tamsel.example"));
}

}  // namespace
}  // namespace orvelle::runtime
