#include "watchlist/open_address.h"

#include "env/shell_open.h"
#include "watchlist/not_an_address_message.h"

#include <windows.h>

namespace orvelle::watchlist {
namespace {

constexpr const wchar_t* kWebSchemes[] = {L"http://", L"https://", L"ftp://"};

bool StartsWithIgnoringCase(const std::wstring& text, const wchar_t* prefix) {
    const int length = lstrlenW(prefix);
    return text.size() >= static_cast<size_t>(length) &&
           CompareStringOrdinal(text.c_str(), length, prefix, length, TRUE) == CSTR_EQUAL;
}

bool HasScheme(const std::wstring& address) {
    const size_t colon = address.find(L':');
    return colon != std::wstring::npos && colon < address.find(L'/');
}

}  // namespace

std::optional<std::wstring> WebTargetFor(const std::wstring& address) {
    for (const wchar_t* scheme : kWebSchemes) {
        if (StartsWithIgnoringCase(address, scheme)) return address;
    }
    // A drive path ("C:\...") has a colon and so a scheme of one letter; a UNC path
    // ("\\server\share") or a path from the root ("\Windows\...") begins with a backslash.
    if (address.empty() || HasScheme(address) || address.front() == L'\\') return std::nullopt;
    return L"http://" + address;
}

void AdressSelectList_DblClick(const EntryEditor& editor) {
    if (const auto target = WebTargetFor(EditorAddress(editor))) {
        env::ShellOpen(*target, 0);
    } else {
        ShowNotAnInternetAddress(editor.list);
    }
}

}  // namespace orvelle::watchlist
