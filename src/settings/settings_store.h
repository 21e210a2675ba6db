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
// A value as it lies in the store, whatever its type: the data land in buffer (as many 16-bit
// units as the data need, rounded up, plus a zero), bytes and type say what they are. False when
// there is no such value.
bool ReadRawValue(const std::wstring& key, std::u16string& buffer, unsigned long& bytes,
                  unsigned long& type);
// Writes data of the given registry type under the key.
void SaveRawValue(const std::wstring& key, unsigned long type, const void* data, unsigned long bytes);
bool HasValue(const std::wstring& key);
// Registry path below HKEY_CURRENT_USER of the settings ("Software\Tamsel Software\Orvelle").
std::wstring SettingsKeyPath();

}  // namespace orvelle::settings
