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
    settings.SetStringValue(key, runtime::WideView(value), value.size());
}

bool ReadText(const std::wstring& key, std::u16string& text) {
    runtime::RegistryKey settings;
    if (settings.Open(HKEY_CURRENT_USER, SettingsKeyPath(), KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return false;
    return settings.QueryStringValue(key, text) == ERROR_SUCCESS;
}

}  // namespace orvelle::settings
