// A stored window edge on any text the registry may hold.
#include "core/stored_edge.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <climits>

using namespace orvelle;

namespace {

// The edge worked out another way: digits without their leading zeros, too many of them out of
// range at once.
int ExpectedEdge(std::u16string_view text) {
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of(u"0123456789") != std::u16string_view::npos) return -1;
    text.remove_prefix(std::min(text.find_first_not_of(u'0'), text.size()));
    if (text.size() > 10) return -1;
    long long value = 0;
    for (const char16_t digit : text) value = value * 10 + (digit - u'0');
    if (negative) value = -value;
    return value < INT_MIN || value > INT_MAX ? -1 : static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    FUZZ_CHECK(core::StoredEdge(fuzz::ExactText(units)) == ExpectedEdge(units));
    return 0;
}
