/*
 * Each helper opens or creates the key for one value through RegistryKey, asking only the access
 * its step needs, and returns quietly when the key cannot be reached.
 */
#include "settings/registry_values.h"

#include "runtime/registry_key.h"

namespace orvelle::settings {

using runtime::RegistryKey;

bool RegValueExists(HKEY root, const std::wstring& keyPath, const std::wstring& valueName) {
    RegistryKey key;
    if (key.Open(root, keyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD bytes = 0;
    // Only the query's result counts; the type and size it returns are discarded.
    return key.QueryValueInfo(valueName, type, bytes) == ERROR_SUCCESS;
}

std::wstring ReadRegString(HKEY root, const std::wstring& keyPath, const std::wstring& valueName) {
    RegistryKey key;
    if (key.Open(root, keyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS) return {};
    // The buffer is sized after the key's largest value, so one read normally suffices.
    DWORD largest = 0;
    key.QueryMaxValueDataSize(largest);
    std::wstring text;
    // The buffer is one wide character larger than the key's largest value data.
    key.QueryStringValue(valueName, text, largest + sizeof(wchar_t));
    return text;
}

void WriteRegValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                   const std::wstring& text) {
    RegistryKey key;
    // Create also succeeds on an existing key, so a write works whether or not the path exists
    // yet.
    if (key.Create(root, keyPath, KEY_SET_VALUE) == ERROR_SUCCESS)
        key.SetStringValue(valueName, text);
}

void DeleteRegValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName) {
    RegistryKey key;
    // A key that cannot be opened means there is nothing to delete.
    if (key.Open(root, keyPath, KEY_ALL_ACCESS) == ERROR_SUCCESS) key.DeleteValue(valueName);
}

}  // namespace orvelle::settings
