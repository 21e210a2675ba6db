#pragma once
// A name order for tests of the list model: ordinal after the simple upper-case mapping, the way
// an ordinal comparison ignoring case orders. The program passes the locale's order instead.
#include "core/ordinal_case.h"

#include <string_view>

namespace orvelle::core::testing {

inline int OrdinalNameOrder(std::u16string_view a, std::u16string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = UpperOrdinal(a[i]), y = UpperOrdinal(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace orvelle::core::testing
