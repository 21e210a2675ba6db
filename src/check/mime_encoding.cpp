#include "check/mime_encoding.h"

#include "check/utf8_bytes.h"

#include <algorithm>
#include <cstdint>

namespace orvelle::check {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;
constexpr std::string_view kWordStart = "=?UTF-8?B?", kWordEnd = "?=";

// The bytes of one whole character starting at i (a broken sequence counts byte by byte).
std::size_t CharacterLength(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > bytes.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); i += kLineLength) {
        out += encoded.substr(i, kLineLength);
        out += "\r\n";
    }
    return out;
}

std::string EncodedWordHeader(std::string_view name, std::u16string_view value) {
    std::u16string clean(value);
    for (char16_t& c : clean)
        if (c < 0x20 || c == 0x7F) c = u' ';
    const std::string bytes = ToUtf8(clean);
    std::string header = std::string(name) + ":";
    std::size_t lineStart = 0;
    std::size_t i = 0;
    do {
        // Room on this line for " =?UTF-8?B?...?=": base64 holds 3 bytes in 4 characters.
        const std::size_t used = header.size() - lineStart + 1 + kWordStart.size() + kWordEnd.size();
        const std::size_t maxBytes = (kLineLength - used) / 4 * 3;
        std::size_t end = i;
        while (end < bytes.size() && end + CharacterLength(bytes, end) - i <= maxBytes) end += CharacterLength(bytes, end);
        // A name so long that no character fits still makes progress (our names are short).
        if (end == i && i < bytes.size()) end += CharacterLength(bytes, end);
        header += " ";
        header += kWordStart;
        header += Base64(bytes.substr(i, end - i));
        header += kWordEnd;
        i = end;
        if (i < bytes.size()) {
            header += "\r\n";
            lineStart = header.size();
        }
    } while (i < bytes.size());
    return header + "\r\n";
}

}  // namespace orvelle::check
