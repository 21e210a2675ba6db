#pragma once
// The program's command line: its arguments, and the switch a start at logon carries.
#include <string>
#include <string_view>

namespace orvelle::core {

// The switch the Run entry passes, so that a start at logon goes to the tray.
inline constexpr std::u16string_view kAutostartSwitch = u"/AUTOSTART";

// The text after the program's path in a command line (the path may be quoted).
std::u16string CommandLineArguments(std::u16string_view commandLine);
// True when the arguments, less leading and trailing blanks and TABs, are kAutostartSwitch in any
// case (an ordinal comparison ignoring case).
bool IsAutostartSwitch(std::u16string_view arguments);

}  // namespace orvelle::core
