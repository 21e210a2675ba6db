#include "settings/connection_settings.h"

#include "runtime/seams.h"
#include "runtime/startup_complete.h"
#include "runtime/window_text.h"
#include "settings/port_rules.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"

namespace orvelle::settings {
namespace {

std::wstring Key(const wchar_t* name, int index) { return name + std::to_wstring(index); }

HWND ProxyRowField(const HWND (&fields)[2], int index) {
    return index == 0 || index == 1 ? fields[index] : nullptr;
}

HWND LoginRowField(HWND field, int index) { return index == kLoginRow ? field : nullptr; }

// Blanks only: a host or login name is stored without the spaces typed around it.
std::wstring TrimBlanks(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

void StoreTrimmedField(HWND field, const wchar_t* keyName, int index) {
    if (!StartupComplete || !field) return;
    SaveValue(Key(keyName, index), TrimBlanks(runtime::WindowText(field)));
}

}  // namespace

void LoadConnectionFields(const ConnectionFields& fields) {
    for (int row = 0; row < 2; ++row) {
        runtime::SetWindowTextOf(fields.ProxyNameTB[row], GetValue(Key(L"ProxyName", row), L""));
        runtime::SetWindowTextOf(fields.ProxyPortTB[row],
                     StoredPortDisplayText(GetValue(Key(L"ProxyPort", row), L"")));
    }
    runtime::SetWindowTextOf(fields.LoginNameTB, GetValue(Key(L"LoginName", kLoginRow), L""));
    runtime::SetWindowTextOf(fields.LoginPasswortTB, UnscrambleText(GetValue(Key(L"LoginPW", kLoginRow), L"")));
}

void ProxyNameTB_Validate(const ConnectionFields& fields, int index) {
    StoreTrimmedField(ProxyRowField(fields.ProxyNameTB, index), L"ProxyName", index);
}

void ProxyPortTB_Validate(const ConnectionFields& fields, int index) {
    const HWND field = ProxyRowField(fields.ProxyPortTB, index);
    if (!StartupComplete || !field) return;
    runtime::SetWindowTextOf(field, ValidatedPortText(runtime::WindowText(field)));
    SaveValue(Key(L"ProxyPort", index), runtime::WindowText(field));
}

void LoginNameTB_Validate(const ConnectionFields& fields, int index) {
    StoreTrimmedField(LoginRowField(fields.LoginNameTB, index), L"LoginName", index);
}

void LoginPasswortTB_Validate(const ConnectionFields& fields, int index) {
    const HWND field = LoginRowField(fields.LoginPasswortTB, index);
    if (!StartupComplete || !field) return;
    // Not trimmed: blanks may belong to a password.
    SaveValue(Key(L"LoginPW", index), ScrambleText(runtime::WindowText(field)));
}

bool ProxyPortTB_KeyPress(int /*index*/, wchar_t character) {
    const bool passes = PassesPortKeyFilter(character);
    if (!passes) runtime::CurrentSeams().Beep(MB_OK);
    return passes;
}

}  // namespace orvelle::settings
