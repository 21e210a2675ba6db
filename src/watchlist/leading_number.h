#pragma once
#include <string>

namespace orvelle::watchlist {

// The whole number the field begins with (after leading blanks, with an optional sign); 0 when
// it begins with none. "2abc" gives 2, "-1" gives -1, "" gives 0. Beyond 32 bits it saturates.
int LeadingNumber(const std::wstring& field);

}  // namespace orvelle::watchlist
