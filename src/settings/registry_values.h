#pragma once
// The small registry operations behind the autostart entry. None reports a failure to its
// caller: a key or value that cannot be reached reads as absent or empty, a write that fails
// leaves the registry as it was.
#include <windows.h>

#include <string>

namespace orvelle::settings {

// True exactly when the value's type and size can be queried; a key that cannot be opened
// gives false.
bool RegValueExists(HKEY root, const std::wstring& keyPath, const std::wstring& valueName);
// The text of a string value, without its terminating zero; REG_EXPAND_SZ is returned
// unexpanded. A missing key or value, or a value that is not a string, gives the empty text.
std::wstring ReadRegString(HKEY root, const std::wstring& keyPath, const std::wstring& valueName);
// Creates the key when needed and writes text as a REG_SZ value.
void WriteRegValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                   const std::wstring& text);
void DeleteRegValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName);

}  // namespace orvelle::settings
