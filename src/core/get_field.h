#pragma once
#include <string>
#include <string_view>

namespace orvelle::core {

// The n-th field (from 1) of the text split at the separator; the last field keeps the rest of
// the text. An empty separator means a single blank. The empty text when the text has fewer than
// n fields (the empty text has none). ignoreCase compares the separator without regard to case.
std::u16string GetField(std::u16string_view text, int n, std::u16string_view separator,
                        bool ignoreCase);

}  // namespace orvelle::core
