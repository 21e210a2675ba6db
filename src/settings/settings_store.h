#pragma once
// The per-user settings store: text values by key under
// HKEY_CURRENT_USER\Software\Tamsel Software\Orvelle, one REG_SZ value per key, written through.
#include <string>

namespace orvelle::settings {

// Stores the value under the key, creating the key path when needed.
void SaveValue(const std::wstring& key, const std::wstring& value);
// The value stored under the key; the default when the key (or the path) does not exist.
// A value stored as the empty text yields the empty text.
std::wstring GetValue(const std::wstring& key, const std::wstring& defaultValue);
// The same for the core's texts, into buffers the caller keeps: a long value is written and read
// without a copy. ReadText gives false, and leaves text empty, when no text is stored.
void SaveText(const std::wstring& key, const std::u16string& value);
bool ReadText(const std::wstring& key, std::u16string& text);
// Registry path below HKEY_CURRENT_USER of the settings ("Software\Tamsel Software\Orvelle").
std::wstring SettingsKeyPath();

}  // namespace orvelle::settings
