#pragma once
// A lower-case mapping for tests of what takes the platform's: the Latin letters of ASCII and
// Latin-1 only, which is all the cases here need.
#include <string>
#include <string_view>

namespace orvelle::core::testing {

inline std::u16string LatinLowerCase(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 0x20);
    }
    return lower;
}

}  // namespace orvelle::core::testing
