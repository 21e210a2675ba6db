/*
 * Looks for the download tool's three files along PATH and the Windows, System and application
 * folders, and keeps the tool's folder in a file-wide text that DownloadToolFolder returns.
 * CheckDownloadToolIn runs the search. When the search fails, it shows the explanation and opens
 * the installer's web address or the help, as the user answers. FindDownloadToolIn takes a ready
 * search list, so it can run on any list of folders.
 */
#include "env/download_tool.h"

#include <vector>

#include "env/file_exists.h"
#include "env/folders.h"
#include "env/help_launcher.h"
#include "env/shell_open.h"
#include "product.h"
#include "runtime/seams.h"

namespace orvelle::env {
namespace {

std::wstring g_downloadToolFolder;

std::vector<std::wstring> SplitAtSemicolons(const std::wstring& text) {
    std::vector<std::wstring> parts;
    std::wstring::size_type start = 0;
    for (;;) {
        const auto end = text.find(L';', start);
        // For the last piece end is npos and substr clamps the length to the rest of the text, so
        // "a;;b;" yields "a", "", "b" and "".
        parts.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos) return parts;
        start = end + 1;
    }
}

std::wstring PathVariable() {
    // An unset PATH counts as empty; the Windows, System and application folders still count.
    std::wstring value;
    // The first call, with size 0, returns the length PATH needs including its terminator. The
    // second call, with that size, returns the length without it, which is smaller and ends the
    // loop. Should PATH grow between the calls, the loop goes round again with the new size.
    for (DWORD size = 0;;) {
        value.resize(size);
        const DWORD needed = GetEnvironmentVariableW(L"PATH", value.data(), size);
        if (needed < size || needed == 0) {
            value.resize(needed);
            return value;
        }
        size = needed;
    }
}

}  // namespace

std::wstring BuildSearchList(const std::wstring& path, const std::wstring& windows,
                             const std::wstring& system, const std::wstring& app) {
    return path + L';' + windows + L';' + system + L';' + app;
}

std::wstring FindDownloadToolIn(const std::wstring& searchList) {
    const std::vector<std::wstring> names = SplitAtSemicolons(kDownloadToolFiles);
    // One bit per file, so with three names allFound is 7. A tool in a PATH folder with both
    // libraries in the System folder sets bits 1, 2 and 4 and reaches it.
    const unsigned allFound = (1u << names.size()) - 1;
    unsigned found = 0;
    std::wstring toolFolder;
    for (const std::wstring& entry : SplitAtSemicolons(searchList)) {
        if (entry.empty()) continue;
        const std::wstring folder = AddTrailingBackslash(entry);
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (!FileExists(folder + names[n])) continue;
            found |= 1u << n;
            if (n == 0) toolFolder = folder;
        }
    }
    return found == allFound ? toolFolder : std::wstring();
}

std::wstring FindDownloadTool(const std::wstring& appFolder) {
    return FindDownloadToolIn(
        BuildSearchList(PathVariable(), WindowsFolder(), SystemFolder(), appFolder));
}

const std::wstring& DownloadToolFolder() { return g_downloadToolFolder; }

std::wstring MissingToolMessage() {
    // CR alone, no LF: the message box breaks lines at either.
    const std::wstring paragraph = L"\r\r";
    return L"Wie Sie sicher wissen basiert " + std::wstring(product::kName) +
           L" auf dem Konsolen-Tool wGet, welches auf diesem System jedoch nicht gefunden wurde. "
           L"WGet (Das sind die Dateien wget.exe, libeay32.dll und ssleay32.dll) muss VOR der "
           L"Verwendung von " + std::wstring(product::kName) + L" geladen und in einem über den Systempfad erreichbaren "
           L"Verzeichnis abgelegt werden." +
           paragraph +
           L"Um an diese Dateien zu gelangen und diese zu installieren haben Sie 2 Möglichkeiten:" +
           paragraph +
           L"a) Sie laden ein speziell für diesen Zweck erstelltes Installerpaket, welches für "
           L"Sie Entpacken und Installation der nötigen Dateien übernimmt (Empfohlen, drücken "
           L"Sie hierfür anschließend ''Ja'')." +
           paragraph +
           L"b) Sie verwenden die Original-Dateien der wGet-Entwickler - nähere Informationen "
           L"hierzu entnehmen Sie bitte der Hilfe unter ''Installation'', ganz am Ende des "
           L"Textes (Drücken Sie hierfür anschließend ''Nein'')." +
           paragraph;
}

bool CheckDownloadTool(HWND owner) { return CheckDownloadToolIn(owner, AppFolder()); }

bool CheckDownloadToolIn(HWND owner, const std::wstring& appFolder) {
    // The folder is stored before the answer is known, so a failed check also clears a folder
    // found earlier.
    g_downloadToolFolder = FindDownloadTool(appFolder);
    if (!g_downloadToolFolder.empty()) return true;
    const int answer = runtime::CurrentSeams().ShowMessage(
        owner, MissingToolMessage(), product::kName,
        MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON1 | MB_APPLMODAL);
    if (answer == IDYES) {
        ShellOpen(L"https://" + std::wstring(product::kMakerHost) + kDownloadToolInstaller, 0);
    } else if (answer == IDNO) {
        // An empty document makes the help search the given folder's pages. Cancel opens nothing,
        // and every path still returns false.
        OpenHelpFrom(appFolder, L"", false);
    }
    return false;
}

}  // namespace orvelle::env
