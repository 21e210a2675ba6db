/*
 * Turns a title and a message into a push request body and its headers: either a JSON object
 * holding both, or a plain UTF-8 body with the title in a Title header. The title header is kept
 * to one line, and a title that is not pure ASCII is sent as a Base64 encoded word.
 */
#include "check/push_message.h"

#include "check/utf8_bytes.h"

namespace orvelle::check {
namespace {

bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned value = 0;
        for (std::size_t k = 0; k < 3; ++k)
            value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // In the last group, n bytes give n + 1 digits and '=' fills the rest: one byte "A" (0x41)
        // gives "QQ==".
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(value >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

}  // namespace

std::u16string TitleHeaderValue(std::u16string_view title) {
    std::u16string clean;
    bool ascii = true;
    for (char16_t c : title) {
        // Control characters become blanks first, so a CR or LF in a title can never start a new
        // header line.
        clean += IsControl(c) ? u' ' : c;
        if (c >= 0x80) ascii = false;
    }
    if (ascii) return clean;
    // The title is first encoded as UTF-8 and then as Base64, so the encoded word holds only
    // ASCII, and widening each byte to char16_t leaves it unchanged.
    const std::string word = "=?UTF-8?B?" + Base64(ToUtf8(clean)) + "?=";
    return std::u16string(word.begin(), word.end());
}

std::string JsonString(std::u16string_view text) {
    std::string out = "\"";
    // Escaping works byte by byte on the UTF-8 form. Bytes of 0x80 and up belong to multi-byte
    // characters and pass through unchanged.
    for (const char c : ToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

PushRequest ComposePush(PushFormat format, std::u16string_view title, std::u16string_view message) {
    if (format == PushFormat::Json)
        return {"{\"title\":" + JsonString(title) + ",\"message\":" + JsonString(message) + "}",
                u"Content-Type: application/json; charset=utf-8\r\n"};
    // Each header ends with CRLF, so the whole block can be passed on as it is.
    return {ToUtf8(message), u"Content-Type: text/plain; charset=utf-8\r\nTitle: " + TitleHeaderValue(title) + u"\r\n"};
}

}  // namespace orvelle::check
