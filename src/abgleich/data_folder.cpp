/*
 * Builds the companion's data folder under the user's local application data, joining path parts
 * and creating each missing level. It also tells the user about folder or database problems, in a
 * message box or, while the test hook's log is on, in that log.
 */
#include "abgleich/data_folder.h"

#include "abgleich/test_hooks.h"
#include "product.h"

#include <windows.h>
#include <shlobj.h>

namespace orvelle::abgleich {

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    // No second backslash: "C:\" and "x" give "C:\x".
    if (folder.empty() || folder.back() == L'\\') return folder + name;
    return folder + L"\\" + name;
}

bool CreateFolders(const std::wstring& path) {
    // The search starts at index 3 so "C:\" is skipped; "C:\A\B" creates "C:\A", then the whole
    // path once find returns npos.
    for (std::size_t slash = path.find(L'\\', 3); ; slash = path.find(L'\\', slash + 1)) {
        const std::wstring part = path.substr(0, slash);
        // Existing folders fail with ERROR_ALREADY_EXISTS; only the end result counts.
        CreateDirectoryW(part.c_str(), nullptr);
        if (slash == std::wstring::npos) break;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring DataFolder() {
    PWSTR local = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local)))
        folder = JoinPath(JoinPath(JoinPath(local, product::kMaker), product::kName), L"Abgleich");
    // The shell's buffer is freed whatever the call returned.
    CoTaskMemFree(local);
    // A folder that cannot be made yields empty, the same as no application data folder.
    if (!folder.empty() && !CreateFolders(folder)) folder.clear();
    return folder;
}

void SayDatabaseProblem(const std::wstring& text) {
    if (NoticeLogActive())
        AppendToNoticeLog(L"Meldung", L"Orvelle-Abgleich", text);
    else
        MessageBoxW(nullptr, text.c_str(), L"Orvelle-Abgleich", MB_OK | MB_ICONERROR);
}

void SayDataFolderMissing() { SayDatabaseProblem(L"Der Ordner für die Daten des Abgleichs lässt sich nicht anlegen."); }

}  // namespace orvelle::abgleich
