/*
 * Reads and writes the program's values in one registry key below HKEY_CURRENT_USER, whose path
 * SettingsKeyPath builds. Each reading or writing function opens the key afresh: with query access
 * for reads, and by creating it with write access for saves. A key that cannot be opened gives the
 * default or false, or no write.
 */
#include "settings/settings_store.h"

#include "product.h"
#include "runtime/registry_key.h"
#include "runtime/wide_text.h"
#include "settings/registry_values.h"

#include <windows.h>

namespace orvelle::settings {

std::wstring SettingsKeyPath() {
    return std::wstring(L"Software\\") + product::kMaker + L"\\" + product::kSettingsSection;
}

void SaveValue(const std::wstring& key, const std::wstring& value) {
    WriteRegValue(HKEY_CURRENT_USER, SettingsKeyPath(), key, value);
}

std::wstring GetValue(const std::wstring& key, const std::wstring& defaultValue) {
    runtime::RegistryKey settings;
    if (settings.Open(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return defaultValue;
    // QueryStringValue leaves the text alone on failure, so a value that is missing (or not
    // text, which the program never writes) reads as the default.
    std::wstring value = defaultValue;
    settings.QueryStringValue(key, value);
    return value;
}

void SaveText(const std::wstring& key, const std::u16string& value) {
    runtime::RegistryKey settings;
    if (settings.Create(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_SET_VALUE) != ERROR_SUCCESS) return;
    // The length is passed with the view, so the whole text is written, embedded zeros included.
    settings.SetStringValue(key, runtime::WideView(value), value.size());
}

bool ReadText(const std::wstring& key, std::u16string& text) {
    runtime::RegistryKey settings;
    if (settings.Open(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    return settings.QueryStringValue(key, text) == ERROR_SUCCESS;
}

bool ReadRawValue(const std::wstring& key, std::u16string& buffer, unsigned long& bytes,
                  unsigned long& type) {
    runtime::RegistryKey settings;
    if (settings.Open(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    DWORD kind = REG_NONE;
    // The first query asks only for the size and type, with no buffer; a missing value ends here
    // with false.
    LONG result = RegQueryValueExW(settings.Get(), key.c_str(), nullptr, &kind, nullptr, &size);
    while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        // One unit is kept free for the terminating zero. For example, 5 bytes give 5/2+2 = 4
        // units, and the capacity offered is 3 units = 6 bytes.
        buffer.resize(size / sizeof(char16_t) + 2);
        DWORD capacity = static_cast<DWORD>((buffer.size() - 1) * sizeof(char16_t));
        result = RegQueryValueExW(settings.Get(), key.c_str(), nullptr, &kind,
                                  reinterpret_cast<BYTE*>(buffer.data()), &capacity);
        // On ERROR_MORE_DATA the value grew between the calls; capacity then holds the new size
        // and the loop retries with a larger buffer. Any other error leaves the loop.
        size = capacity;
        if (result == ERROR_SUCCESS) {
            // The zero goes after the data, rounded up to whole units: 5 bytes put it at index
            // (5+1)/2 = 3, always inside the buffer.
            buffer[(size + 1) / sizeof(char16_t)] = u'\0';
            bytes = size;
            type = kind;
            return true;
        }
    }
    return false;
}

void SaveRawValue(const std::wstring& key, unsigned long type, const void* data, unsigned long bytes) {
    runtime::RegistryKey settings;
    if (settings.Create(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_SET_VALUE) != ERROR_SUCCESS) return;
    RegSetValueExW(settings.Get(), key.c_str(), 0, type, static_cast<const BYTE*>(data), bytes);
}

bool HasValue(const std::wstring& key) {
    runtime::RegistryKey settings;
    if (settings.Open(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD bytes = 0;
    // The value exists when its type and size can be queried, whatever its type.
    return settings.QueryValueInfo(key, type, bytes) == ERROR_SUCCESS;
}

}  // namespace orvelle::settings
