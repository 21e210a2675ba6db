/*
 * Connects the options page's proxy and login fields to the connection model and the settings
 * store. Loading asks ReadConnectionSettings for every value, with GetValue answering each key and
 * fallback, and then shows the model in the fields. Each leave handler does the reverse for one
 * field: it updates the model and stores the value, but only once StartupComplete is set, so
 * filling the fields at start stores nothing. Text changes between Win32 wide strings and the
 * core's UTF-16 strings at each step.
 */
#include "settings/connection_settings.h"

#include "core/port_rules.h"
#include "runtime/seams.h"
#include "startup_complete.h"
#include "runtime/wide_text.h"
#include "runtime/window_text.h"
#include "settings/scrambler.h"
#include "settings/settings_store.h"

namespace orvelle::settings {
namespace {

// Only the HTTP and FTP rows have proxy fields; any other index, the login row included, would
// read past the two-element arrays.
bool IsProxyRow(int index) { return index == core::kHttpRow || index == core::kFtpRow; }

std::u16string FieldText(HWND field) { return runtime::ToCoreText(runtime::WindowText(field)); }

// A null handle (a field the page lacks) is skipped, so the model can be shown with fields
// missing.
void ShowText(HWND field, const std::u16string& text) {
    if (field) SetWindowTextW(field, runtime::WideView(text));
}

void Store(const std::u16string& key, const std::u16string& value) {
    SaveValue(runtime::ToWideText(key), runtime::ToWideText(value));
}

// A host or login name: stored and kept without the blanks typed around it; the field keeps them.
void StoreTrimmedField(HWND field, std::u16string& value, const std::u16string& key) {
    // Before start-up completes, or without a field, neither the model nor the store changes.
    if (!StartupComplete || !field) return;
    // The model and the store get the text without surrounding blanks, e.g. " host " becomes
    // "host", while the field still shows " host ".
    value = core::TrimBlanks(FieldText(field));
    Store(key, value);
}

}  // namespace

core::ConnectionSettings ReadStoredConnectionSettings() {
    // GetValue returns the fallback when the key or its path is missing, so each value comes back
    // either stored or defaulted.
    return core::ReadConnectionSettings([](std::u16string_view key, std::u16string_view fallback) {
        return runtime::ToCoreText(
            GetValue(runtime::ToWideText(key), runtime::ToWideText(fallback)));
    });
}

void LoadConnectionFields(const ConnectionFields& fields) {
    *fields.values = ReadStoredConnectionSettings();
    ShowConnectionFields(fields);
}

void ShowConnectionFields(const ConnectionFields& fields) {
    const core::ConnectionSettings& values = *fields.values;
    for (int row = core::kHttpRow; row <= core::kFtpRow; ++row) {
        ShowText(fields.ProxyNameTB[row], values.proxyName[row]);
        // The stored port is shown through the core's display form, not through the range check
        // the leave handler applies.
        ShowText(fields.ProxyPortTB[row], core::StoredPortDisplayText(values.proxyPort[row]));
    }
    ShowText(fields.LoginNameTB, values.loginName);
    ShowText(fields.LoginPasswortTB, values.password);
}

void ProxyNameTB_Validate(const ConnectionFields& fields, int index) {
    if (!IsProxyRow(index)) return;
    StoreTrimmedField(fields.ProxyNameTB[index], fields.values->proxyName[index],
                      core::ProxyNameKey(index));
}

void ProxyPortTB_Validate(const ConnectionFields& fields, int index) {
    if (!StartupComplete || !IsProxyRow(index) || !fields.ProxyPortTB[index]) return;
    const std::u16string typed = FieldText(fields.ProxyPortTB[index]);
    const std::u16string port = core::ValidatedPortText(typed);
    // The field shows the port that is stored: 8080 in place of anything outside the range.
    if (port != typed) ShowText(fields.ProxyPortTB[index], port);
    // The model and the store always get the validated text, whether or not the field had to be
    // corrected.
    fields.values->proxyPort[index] = port;
    Store(core::ProxyPortKey(index), port);
}

void LoginNameTB_Validate(const ConnectionFields& fields, int index) {
    if (index != kLoginRow) return;
    StoreTrimmedField(fields.LoginNameTB, fields.values->loginName, core::LoginNameKey());
}

void LoginPasswortTB_Validate(const ConnectionFields& fields, int index) {
    if (!StartupComplete || index != kLoginRow || !fields.LoginPasswortTB) return;
    // Not trimmed: blanks may belong to a password.
    fields.values->password = FieldText(fields.LoginPasswortTB);
    // Only the password is scrambled before storing; ScrambleText reseeds the shared generator
    // from the clock on every call.
    SaveValue(runtime::ToWideText(core::PasswordKey()),
              ScrambleText(runtime::ToWideText(fields.values->password)));
}

// The index is unused: both port fields share one filter. A false result means the character
// should be kept from the field.
bool ProxyPortTB_KeyPress(int /*index*/, wchar_t character) {
    const bool passes = core::PassesPortKeyFilter(static_cast<char16_t>(character));
    if (!passes) runtime::CurrentSeams().Beep(MB_OK);
    return passes;
}

}  // namespace orvelle::settings
