#pragma once
// Blanks, TABs and line breaks around a typed text, which never belong to an address or a number.
#include <string_view>

namespace orvelle::check {

std::u16string_view TrimWhiteSpace(std::u16string_view text);

}  // namespace orvelle::check
