#pragma once
#include <string_view>

namespace orvelle::core {

// The whole number the field begins with (after leading blanks, with an optional sign); 0 when
// it begins with none. "2abc" gives 2, "-1" gives -1, "" gives 0. Beyond 32 bits it saturates.
int LeadingNumber(std::u16string_view field);

}  // namespace orvelle::core
