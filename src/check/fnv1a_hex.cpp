/*
 * Hashes a text's UTF-8 bytes with 64-bit FNV-1a and writes the result as 16 lower-case hex
 * digits; IsFnv1aHex checks that a stored mark has exactly that shape.
 */
#include "check/fnv1a_hex.h"

#include "core/utf8_text.h"

#include <cstdint>

namespace orvelle::check {

std::u16string Fnv1aHex(std::u16string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a offset basis
    core::ForEachUtf8Byte(text, [&](unsigned byte) {
        hash ^= byte;
        hash *= 0x100000001B3ull;  // FNV prime
    });
    std::u16string key(16, u'0');
    // Digits are filled from the right, one nibble at a time, so leading zeros stay and the key is
    // always 16 units long.
    for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = u"0123456789abcdef"[hash & 0xF];
    return key;
}

bool IsFnv1aHex(std::u16string_view mark) {
    if (mark.size() != 16) return false;
    for (const char16_t c : mark)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

}  // namespace orvelle::check
