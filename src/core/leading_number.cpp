#include "core/leading_number.h"

#include <algorithm>
#include <climits>

namespace orvelle::core {

int LeadingNumber(std::u16string_view field) {
    size_t i = 0;
    while (i < field.size() && field[i] == u' ') ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    // One past INT_MAX is enough to saturate both ways and keeps the sum from overflowing.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i) {
        value = std::min(kLimit, value * 10 + (field[i] - u'0'));
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

}  // namespace orvelle::core
