/*
 * Supplies the watch list's locale-dependent text rules as callables: a case-insensitive name
 * order and a lower-case mapping, both in the user's locale.
 */
#include "watchlist/user_text_rules.h"

#include "runtime/wide_text.h"

#include <windows.h>

namespace orvelle::watchlist {

core::NameOrder UserNameOrder() {
    return [](std::u16string_view a, std::u16string_view b) {
        // CompareStringW returns 1, 2 or 3 on success; subtracting CSTR_EQUAL gives -1, 0 or 1.
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                              reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size())) -
               CSTR_EQUAL;
    };
}

core::LowerCaseMapping UserLowerCase() {
    return [](std::u16string_view text) {
        std::u16string lower(text);
        // Lowers the copy in place; the call is skipped for an empty text.
        if (!lower.empty()) {
            CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
        }
        return lower;
    };
}

}  // namespace orvelle::watchlist
