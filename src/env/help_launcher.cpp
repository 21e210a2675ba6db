#include "env/help_launcher.h"

#include <windows.h>

#include "env/file_exists.h"
#include "env/folders.h"
#include "env/shell_open.h"
#include "env/inform_user.h"

namespace orvelle::env {
namespace {

void ShowHelpMessage(const wchar_t* text) { InformUser(nullptr, text); }

}  // namespace

std::wstring FindHelpFileIn(const std::wstring& appFolder) {
    // Folder outermost, base name in the middle, the extra "l" innermost: the pages beside the
    // executable win over those in "hilfe\", "index" over "hilfe", ".htm" over ".html".
    for (const wchar_t* folder : {L"", L"hilfe\\"}) {
        for (const wchar_t* base : {L"index", L"hilfe"}) {
            for (const wchar_t* extension : {L".htm", L".html"}) {
                std::wstring page = appFolder + folder + base + extension;
                if (FileExists(page)) return page;
            }
        }
    }
    return {};
}

std::wstring FindHelpFile() { return FindHelpFileIn(AppFolder()); }

void OpenHelpFrom(const std::wstring& appFolder, const std::wstring& document, bool confirm) {
    const std::wstring page =
        !document.empty() && FileExists(document) ? document : FindHelpFileIn(appFolder);
    if (page.empty()) {
        ShowHelpMessage(kHelpNotFoundMessage);
        return;
    }
    ShellOpen(page, 0);
    if (confirm) ShowHelpMessage(kHelpSentMessage);
}

void OpenHelp(const std::wstring& document, bool confirm) {
    OpenHelpFrom(AppFolder(), document, confirm);
}

}  // namespace orvelle::env
