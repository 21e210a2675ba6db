#include "check/code_points.h"

namespace orvelle::check {

std::size_t CodePointCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A low surrogate after a high one is the second half of the same character.
        const bool secondHalf = i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
        if (!secondHalf) ++count;
    }
    return count;
}

}  // namespace orvelle::check
