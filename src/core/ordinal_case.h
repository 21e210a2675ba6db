#pragma once
// Case-insensitive comparison of single UTF-16 units, the way an ordinal comparison ignoring case
// does it: each unit is mapped to its upper-case form on its own, with no regard to the locale.
#include <string_view>

namespace orvelle::core {

// The simple upper-case form for the Latin, Greek and Cyrillic letters of the Basic
// Multilingual Plane; every other unit as it is.
char16_t UpperOrdinal(char16_t c);
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix);

}  // namespace orvelle::core
