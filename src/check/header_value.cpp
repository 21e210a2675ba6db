/*
 * Accepts a value only if every unit lies in 0x20..0xFF and is not DEL; an empty value passes.
 */
#include "check/header_value.h"

namespace orvelle::check {

bool IsSendableHeaderValue(std::u16string_view value) {
    for (const char16_t c : value)
        if (c < 0x20 || c == 0x7F || c > 0xFF) return false;
    return true;
}

}  // namespace orvelle::check
