#include "core/stored_edge.h"

#include <climits>

namespace orvelle::core {

int StoredEdge(std::u16string_view text) {
    constexpr int kNone = -1;
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) i = 1;
    if (i == text.size()) return kNone;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return kNone;
        value = value * 10 + (text[i] - u'0');
        // One past INT_MAX still fits INT_MIN's magnitude; any more is out of range both ways.
        if (value > static_cast<long long>(INT_MAX) + 1) return kNone;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return kNone;
    return static_cast<int>(value);
}

}  // namespace orvelle::core
