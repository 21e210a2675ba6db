/*
 * Checks CommandLineArguments, which strips the program path from a whole command line, and
 * IsAutostartSwitch, which decides whether what remains is exactly the autostart switch.
 */
#include "core/command_line.h"

#include "test_printing.h"

#include <gtest/gtest.h>

namespace orvelle::core {
namespace {

using testing::Shown;

TEST(CommandLineTest, ArgumentsFollowTheProgramPath) {
    // Leading blanks are skipped. A quoted path ends at its closing quote and an unquoted one at
    // the first blank or tab. Exactly one separator after the path is dropped, and the rest is
    // kept as is, trailing blanks included. An unclosed quote swallows everything, and an empty
    // quoted path still counts as a path.
    struct Case { const char16_t* commandLine; const char16_t* arguments; } cases[] = {
        {u"\"C:\\Program Files\\Orvelle\\orvelle.exe\" /AUTOSTART", u"/AUTOSTART"},
        {u"C:\\Orvelle\\orvelle.exe /AUTOSTART", u"/AUTOSTART"},
        {u"orvelle.exe\t/autostart", u"/autostart"},
        {u"  orvelle.exe  /AUTOSTART  ", u" /AUTOSTART  "},  // one separator belongs to the path
        {u"\"C:\\a b\\orvelle.exe\"", u""},
        {u"orvelle.exe", u""},
        {u"\"C:\\unclosed /AUTOSTART", u""},
        {u"\"\" x", u"x"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineArguments(c.commandLine), c.arguments) << Shown(c.commandLine);
}

TEST(CommandLineTest, AutostartSwitchInAnyCaseBetweenBlanks) {
    // Blanks and tabs around the switch are allowed but CR and LF are not. Quotes, a different
    // prefix or any extra text make it no switch, while its letters may be in any case.
    struct Case { const char16_t* arguments; bool isSwitch; } cases[] = {
        {u"/AUTOSTART", true},    {u"/autostart", true},   {u"/AutoStart", true},
        {u" \t/AUTOSTART\t ", true},
        {u"", false},             {u"   ", false},         {u"AUTOSTART", false},
        {u"-AUTOSTART", false},   {u"/AUTOSTART x", false}, {u"/AUTO START", false},
        {u"/AUTOSTAR", false},    {u"/AUTOSTARTT", false}, {u"\"/AUTOSTART\"", false},
        {u"/AUTOSTART\r\n", false},
        // Ordinal case: the long s is no S.
        {u"/AUTO\u017fTART", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAutostartSwitch(c.arguments), c.isSwitch) << Shown(c.arguments);
}

}  // namespace
}  // namespace orvelle::core
