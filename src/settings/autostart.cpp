#include "settings/autostart.h"

#include "core/command_line.h"
#include "env/file_exists.h"
#include "env/folders.h"
#include "product.h"
#include "runtime/wide_text.h"
#include "env/inform_user.h"
#include "settings/registry_values.h"
#include "settings/run_entry.h"

namespace orvelle::settings {
namespace {

// The tag lives as a window property holding a pointer to one of these texts; static storage,
// so the property never owns memory.
constexpr wchar_t kTagProperty[] = L"Tag";
constexpr wchar_t kTagOk[] = L"OK";

void SetTagOk(HWND checkBox) {
    SetPropW(checkBox, kTagProperty, const_cast<wchar_t*>(kTagOk));
}

bool IsChecked(HWND checkBox) {
    return SendMessageW(checkBox, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

// BM_SETCHECK raises no click, but the box's state change must reach AutoStartChk_Click as a
// user's click does, so the click handler runs here when the state changes.
void SetChecked(HWND checkBox, bool checked) {
    if (IsChecked(checkBox) == checked) return;
    SendMessageW(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    AutoStartChk_Click(checkBox);
}

std::wstring StartupFolder() {
    return ReadRegString(HKEY_CURRENT_USER,
                         L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         L"Startup");
}

void Inform(HWND checkBox, const std::wstring& text) {
    env::InformUser(checkBox ? GetAncestor(checkBox, GA_ROOT) : nullptr, text);
}

// Clears the shortcut's attributes (read-only included) and deletes it; each failing step is
// reported and the next one still tried.
void RemoveStartupShortcut(HWND checkBox, const std::wstring& shortcut) {
    if (!SetFileAttributesW(shortcut.c_str(), FILE_ATTRIBUTE_NORMAL))
        Inform(checkBox, L"Attribute nicht löschbar: " + shortcut);
    if (!DeleteFileW(shortcut.c_str())) Inform(checkBox, L"Datei nicht löschbar: " + shortcut);
}

// After the program was moved or installed elsewhere, a Run entry naming the old place would
// start nothing, or whatever lies there now, while the box shows ticked: it is written again for
// this executable. Paths compare without regard to case, as Windows compares them.
void FollowMovedProgram() {
    const std::wstring expected = AutostartCommandLine();
    const std::wstring stored = ReadRegString(HKEY_CURRENT_USER, RunKeyPath(), product::kName);
    if (CompareStringOrdinal(stored.c_str(), static_cast<int>(stored.size()), expected.c_str(),
                             static_cast<int>(expected.size()), TRUE) != CSTR_EQUAL)
        SetRunEntry(product::kName, expected);
}

}  // namespace

std::wstring AutostartCommandLine() {
    // Quoted: an unquoted path with blanks lets Windows try to start "C:\Program" first.
    return L"\"" + env::ExePath() + L"\" " + runtime::ToWideText(core::kAutostartSwitch);
}

std::wstring AutostartTag(HWND checkBox) {
    const auto* tag = static_cast<const wchar_t*>(GetPropW(checkBox, kTagProperty));
    return tag ? tag : L"";
}

void ForgetAutostartTag(HWND checkBox) { RemovePropW(checkBox, kTagProperty); }

void ReadAutostartState(HWND checkBox) {
    const std::wstring folder = StartupFolder();
    const std::wstring shortcut =
        env::AddTrailingBackslash(folder) + product::kName + L".lnk";
    if (!folder.empty() && env::FileExists(shortcut)) {
        RemoveStartupShortcut(checkBox, shortcut);
        // Tag first: the state change below then writes the Run entry that replaces the
        // shortcut, even when the shortcut could not be removed.
        SetTagOk(checkBox);
        SetChecked(checkBox, true);
    } else {
        const bool hasRunEntry = HasRunEntry(product::kName);
        SetChecked(checkBox, hasRunEntry);
        SetTagOk(checkBox);
        if (hasRunEntry) FollowMovedProgram();
    }
}

void ApplyAutostart(HWND checkBox) {
    if (AutostartTag(checkBox).empty()) return;
    if (IsChecked(checkBox))
        SetRunEntry(product::kName, AutostartCommandLine());
    else
        RemoveRunEntry(product::kName);
}

void AutoStartChk_Click(HWND checkBox) { ApplyAutostart(checkBox); }

}  // namespace orvelle::settings
