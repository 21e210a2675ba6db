#pragma once
// The UTF-8 form of texts as the scrambler sees them: each byte one character code 0..255.
// Both directions work through callbacks, so the scrambler builds its result in one pass
// without an intermediate byte string.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvelle::core {

namespace utf8_detail {

inline bool IsHighSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool IsContinuation(unsigned byte) { return (byte & 0xC0) == 0x80; }

// Windows-1252 for 0x80..0x9F; its five unassigned codes map to the C1 control of the same
// number, as Windows' own conversion does. 0xA0..0xFF equal their Unicode code points.
inline char16_t Windows1252Character(unsigned code) {
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return code >= 0x80 && code < 0xA0 ? high[code - 0x80] : static_cast<char16_t>(code);
}

// Length of the well-formed sequence starting with lead, whose next bytes are next(1),
// next(2), next(3) as far as left allows; 0 when there is none. Encoded surrogates
// (ED A0..BF) are accepted because ForEachUtf8Byte writes lone surrogates that way.
template <typename Next>
std::size_t SequenceLength(unsigned lead, std::size_t left, Next&& next) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && IsContinuation(next(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !IsContinuation(next(1)) || !IsContinuation(next(2))) return 0;
        return lead == 0xE0 && next(1) < 0xA0 ? 0 : 3;  // no overlong forms
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !IsContinuation(next(1)) || !IsContinuation(next(2)) ||
            !IsContinuation(next(3)))
            return 0;
        if (lead == 0xF0 && next(1) < 0x90) return 0;  // overlong
        if (lead == 0xF4 && next(1) > 0x8F) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace utf8_detail

// Calls emit(byte) with every byte (0..255) of the text's UTF-8 form, in order. A lone
// surrogate is kept as its own three-byte sequence, so that every wide text, however odd,
// comes back unchanged from DecodeUtf8Leniently.
template <typename Emit>
void ForEachUtf8Byte(std::u16string_view text, Emit&& emit) {
    using namespace utf8_detail;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned c = static_cast<unsigned>(text[i]) & 0xFFFF;
        if (c < 0x80) {
            emit(c);
        } else if (c < 0x800) {
            emit(0xC0 | (c >> 6));
            emit(0x80 | (c & 0x3F));
        } else if (IsHighSurrogate(c) && i + 1 < text.size() &&
                   IsLowSurrogate(static_cast<unsigned>(text[i + 1]) & 0xFFFF)) {
            const unsigned low = static_cast<unsigned>(text[++i]) & 0xFFFF;
            const unsigned code = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            emit(0xF0 | (code >> 18));
            emit(0x80 | ((code >> 12) & 0x3F));
            emit(0x80 | ((code >> 6) & 0x3F));
            emit(0x80 | (code & 0x3F));
        } else {
            emit(0xE0 | (c >> 12));
            emit(0x80 | ((c >> 6) & 0x3F));
            emit(0x80 | (c & 0x3F));
        }
    }
}

inline std::size_t Utf8Length(std::u16string_view text) {
    std::size_t length = 0;
    ForEachUtf8Byte(text, [&](unsigned) { ++length; });
    return length;
}

// The text of count UTF-8 bytes, byteAt(index) giving each (0..255), into text (whose capacity
// is reused). Never fails: a byte that does not start a well-formed sequence becomes the
// Windows-1252 character of that code, so older single-byte data still reads. Returns whether
// every byte belonged to a well-formed sequence.
template <typename ByteAt>
bool DecodeUtf8Leniently(std::size_t count, ByteAt&& byteAt, std::u16string& text) {
    using namespace utf8_detail;
    text.resize(count);  // never more characters than bytes
    char16_t* out = text.data();
    std::size_t at = 0;
    bool wellFormed = true;
    while (at < count) {
        const unsigned lead = byteAt(at);
        if (lead < 0x80) {  // most stored text is ASCII: no sequence to look at
            *out++ = static_cast<char16_t>(lead);
            ++at;
            continue;
        }
        const auto next = [&](std::size_t k) { return static_cast<unsigned>(byteAt(at + k)); };
        const auto tail = [&](std::size_t k) { return next(k) & 0x3Fu; };
        const std::size_t length = SequenceLength(lead, count - at, next);
        switch (length) {
        case 1: *out++ = static_cast<char16_t>(lead); break;
        case 2: *out++ = static_cast<char16_t>(((lead & 0x1Fu) << 6) | tail(1)); break;
        case 3:
            *out++ = static_cast<char16_t>(((lead & 0x0Fu) << 12) | (tail(1) << 6) | tail(2));
            break;
        case 4: {
            const unsigned code = ((lead & 0x07u) << 18) | (tail(1) << 12) | (tail(2) << 6) | tail(3);
            *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            break;
        }
        default:
            *out++ = Windows1252Character(lead);
            wellFormed = false;
            break;
        }
        at += length ? length : 1;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return wellFormed;
}

}  // namespace orvelle::core
