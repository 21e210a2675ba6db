#pragma once
// The characters of a text as a reader counts them: code points, so that a character outside
// the Basic Multilingual Plane (an emoji, a rare CJK ideograph) counts once, not as the two
// UTF-16 units that carry it.
#include <cstddef>
#include <string_view>

namespace orvelle::check {

std::size_t CodePointCount(std::u16string_view text);

}  // namespace orvelle::check
