#pragma once
#include <string>

namespace orvelle::watchlist {

// The n-th field (from 1) of the text split at the separator; the last field keeps the rest of
// the text. An empty separator means a single blank. The empty text when the text has fewer than
// n fields (the empty text has none). ignoreCase compares the separator without regard to case.
std::wstring GetField(const std::wstring& text, int n, const std::wstring& separator,
                      bool ignoreCase);

}  // namespace orvelle::watchlist
