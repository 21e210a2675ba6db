#include "check/utf8_bytes.h"

#include "core/utf8_text.h"

namespace orvelle::check {

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    core::ForEachUtf8Byte(text, [&](unsigned byte) { bytes.push_back(static_cast<char>(byte)); });
    return bytes;
}

std::u16string FromUtf8(std::string_view bytes) {
    std::u16string text;
    // Never more units than bytes: one allocation, where growing by doubling would hold the
    // old and the new copy of a big page's text at once.
    text.reserve(bytes.size());
    core::DecodeUtf8Leniently(
        bytes.size(), [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); }, text);
    return text;
}

// The earliest lead byte among the last three whose sequence is still short of bytes; a sequence
// cut by a byte that cannot continue it reads the same with or without the rest.
std::size_t CompleteUtf8Prefix(std::string_view bytes) {
    const std::size_t size = bytes.size();
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = size > 3 ? size - 3 : 0; i < size; ++i) {
        const unsigned lead = byteAt(i);
        const std::size_t needed = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
        if (needed <= size - i) continue;
        bool continued = true;
        for (std::size_t j = i + 1; j < size; ++j) continued = continued && (byteAt(j) & 0xC0) == 0x80;
        if (continued) return i;
    }
    return size;
}

}  // namespace orvelle::check
