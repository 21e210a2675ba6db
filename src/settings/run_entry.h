#pragma once
// The value in the current user's Run key that makes Windows start the program at logon.
#include <string>

namespace orvelle::settings {

// Below HKEY_CURRENT_USER.
std::wstring RunKeyPath();
bool HasRunEntry(const std::wstring& valueName);
// Writes (or overwrites) the value with the command line to run.
void SetRunEntry(const std::wstring& valueName, const std::wstring& commandLine);
// Removing a value that does not exist does nothing.
void RemoveRunEntry(const std::wstring& valueName);

}  // namespace orvelle::settings
