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

// "host:8080" or "host:8080/page": the colon introduces a port, not a scheme.
bool IsPortAfter(const std::wstring& address, size_t colon) {
    const size_t end = address.find(L'/', colon);
    const size_t stop = end == std::wstring::npos ? address.size() : end;
    if (stop == colon + 1) return false;
    for (size_t i = colon + 1; i < stop; ++i)
        if (address[i] < L'0' || address[i] > L'9') return false;
    return true;
}

bool HasScheme(const std::wstring& address) {
    const size_t colon = address.find(L':');
    return colon != std::wstring::npos && colon < address.find(L'/') &&
           !IsPortAfter(address, colon);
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
