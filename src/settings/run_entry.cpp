/*
 * Binds the three Run-entry operations to the current user's Run key. Each passes the value name
 * and command line straight to the registry helpers, which report no failure.
 */
#include "settings/run_entry.h"

#include "settings/registry_values.h"

#include <windows.h>

namespace orvelle::settings {

std::wstring RunKeyPath() { return L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"; }

bool HasRunEntry(const std::wstring& valueName) {
    return RegValueExists(HKEY_CURRENT_USER, RunKeyPath(), valueName);
}

void SetRunEntry(const std::wstring& valueName, const std::wstring& commandLine) {
    WriteRegValue(HKEY_CURRENT_USER, RunKeyPath(), valueName, commandLine);
}

void RemoveRunEntry(const std::wstring& valueName) {
    DeleteRegValue(HKEY_CURRENT_USER, RunKeyPath(), valueName);
}

}  // namespace orvelle::settings
