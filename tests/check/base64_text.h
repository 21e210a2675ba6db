#pragma once
// The test side's base64 decoder (RFC 4648), to read back what the mail code encoded; line
// breaks between the characters are skipped.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvelle::check {

inline std::string FromBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        if (c == '\r' || c == '\n') continue;
        group = group << 6 | static_cast<std::uint32_t>(kAlphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

}  // namespace orvelle::check
