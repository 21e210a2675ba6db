/*
 * Formats a code as 0x and eight zero-padded upper-case hex digits.
 */
#include "abgleich/hex_code.h"

#include <cstdio>

namespace orvelle::abgleich {

std::wstring HexCode(std::uint32_t code) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(code));
    return text;
}

}  // namespace orvelle::abgleich
