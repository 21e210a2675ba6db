#pragma once
#include <string>

namespace orvelle::app {

// The text after the program's path in a command line (the path may be quoted).
std::wstring CommandLineArguments(const std::wstring& commandLine);
// True when the arguments, less leading and trailing blanks, are "/AUTOSTART" in any case.
bool IsAutostartSwitch(const std::wstring& arguments);

}  // namespace orvelle::app
