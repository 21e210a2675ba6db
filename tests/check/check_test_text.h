#pragma once
// Printing UTF-16 texts in test messages.
#include "check/utf8_bytes.h"

#include <ostream>
#include <string>
#include <string_view>

namespace orvelle::check {

inline std::string Printable(std::u16string_view text) { return ToUtf8(text); }

}  // namespace orvelle::check
