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
    core::DecodeUtf8Leniently(
        bytes.size(), [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); }, text);
    return text;
}

}  // namespace orvelle::check
