#pragma once
// Opening the German help pages that lie beside the executable in the default browser.
#include <string>

namespace orvelle::env {

inline constexpr wchar_t kHelpNotFoundMessage[] =
    L"Die Online-Hilfe konnte leider nicht gefunden werden ...";
inline constexpr wchar_t kHelpSentMessage[] =
    L"HTML-Hilfetext wurde an den Standard-Browser geschickt ...";

// The first existing page of index.htm, index.html, hilfe.htm, hilfe.html, then the same four in
// the subfolder "hilfe\", in AppFolder(); the empty text when there is none.
std::wstring FindHelpFile();
// The same search in the given folder (ending in "\").
std::wstring FindHelpFileIn(const std::wstring& appFolder);

// Opens the document when it is given and exists, otherwise the first help page found; says so
// when there is none. With confirm, tells the user afterwards that the page went to the browser.
void OpenHelp(const std::wstring& document, bool confirm);
// The same, looking for the help pages in the given folder instead of AppFolder().
void OpenHelpFrom(const std::wstring& appFolder, const std::wstring& document, bool confirm);

}  // namespace orvelle::env
