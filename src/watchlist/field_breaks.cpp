/*
 * Keeps TAB, CR and LF out of a field, either by blanking them or by cutting the text at the first
 * line break.
 */
#include "watchlist/field_breaks.h"

namespace orvelle::watchlist {

std::wstring BlankOutFieldBreaks(std::wstring text) {
    for (wchar_t& c : text) {
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    }
    return text;
}

std::wstring CutAtLineBreak(const std::wstring& text) {
    // With no CR or LF, find_first_of gives npos and substr keeps the whole text.
    return text.substr(0, text.find_first_of(L"\r\n"));
}

}  // namespace orvelle::watchlist
