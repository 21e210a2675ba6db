#pragma once
#include <string_view>

namespace orvelle::core {

// A stored window edge: an optional "-" and decimal digits, nothing else, within the 32-bit
// whole numbers. Anything else (absent, "abc", "12.5", " 12", out of range) counts as no stored
// position, -1.
int StoredEdge(std::u16string_view text);

}  // namespace orvelle::core
