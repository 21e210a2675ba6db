/*
 * Decodes ISO-2022-JP bytes one piece at a time. Escape sequences switch set_ among ASCII, JIS
 * Roman, half-width katakana and JIS X 0208. An escape or a double-byte lead byte cut at the end
 * of a piece is kept in carry_ and put before the next piece. Pieces must therefore come in order,
 * with final true on the last one.
 */
#include "check/iso2022jp_decoder.h"

#include "check/jis_x0208_table.h"

namespace orvelle::check {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsGraphic(unsigned byte) { return byte >= 0x21 && byte <= 0x7E; }

}  // namespace

std::u16string Iso2022JpDecoder::Decode(std::string_view bytes, bool final) {
    // The bytes held back go first, so a sequence split across two pieces is read whole.
    std::string data = std::move(carry_);
    carry_.clear();
    data.append(bytes);
    std::u16string text;
    text.reserve(data.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    std::size_t i = 0;
    while (i < data.size()) {
        const unsigned byte = byteAt(i);
        if (byte == 0x1B) {
            // With final set, a short escape reaches the matching below with fewer than two bytes,
            // matches nothing and becomes U+FFFD.
            if (i + 3 > data.size() && !final) break;  // the sequence may end in the next piece
            const std::string_view sequence = std::string_view(data).substr(i + 1, 2);
            if (sequence == "(B") set_ = Set::Ascii;
            else if (sequence == "(J") set_ = Set::Roman;
            else if (sequence == "(I") set_ = Set::Katakana;
            else if (sequence == "$@" || sequence == "$B") set_ = Set::Jis0208;
            else {
                text += kReplacement;
                // Only the ESC is replaced; the bytes after it are read again as text in the
                // current set.
                ++i;
                continue;
            }
            i += 3;
            continue;
        }
        if (byte < 0x21 || byte == 0x7F) {
            // Control bytes pass through without changing the set; SO and SI become U+FFFD.
            text += byte == 0x0E || byte == 0x0F ? kReplacement : static_cast<char16_t>(byte);
            ++i;
            continue;
        }
        switch (set_) {
        case Set::Ascii: text += byte < 0x80 ? static_cast<char16_t>(byte) : kReplacement; break;
        case Set::Roman:
            text += byte == 0x5C ? u'\u00A5' : byte == 0x7E ? u'\u203E' : byte < 0x80 ? static_cast<char16_t>(byte) : kReplacement;
            break;
        case Set::Katakana:
            // 0x21..0x5F map onto U+FF61..U+FF9F; for example, 0x21 gives U+FF61.
            text += byte <= 0x5F ? static_cast<char16_t>(0xFF61 + byte - 0x21) : kReplacement;
            break;
        case Set::Jis0208: {
            if (!IsGraphic(byte)) {
                text += kReplacement;
                break;
            }
            if (i + 1 >= data.size()) {
                if (!final) {
                    // Only a lone lead byte at the end is held. The function returns at once, so
                    // carry_ keeps just that byte.
                    carry_.assign(1, static_cast<char>(byte));
                    return text;
                }
                text += kReplacement;
                break;
            }
            const unsigned trail = byteAt(i + 1);
            if (!IsGraphic(trail)) {
                text += kReplacement;  // the trail byte is read again on its own
                break;
            }
            // Row and cell count from 0x21; a 0 from the table means the pair has no character.
            const char16_t c = JisX0208Character(byte - 0x21, trail - 0x21);
            text += c ? c : kReplacement;
            // Together with the step after the switch, a decoded pair advances past both of its
            // bytes.
            ++i;
            break;
        }
        }
        ++i;
    }
    // Usually i has reached the end, and carry_ becomes empty. After the break at a cut escape,
    // carry_ keeps the bytes from the ESC on.
    carry_.assign(data, i, std::string::npos);
    return text;
}

}  // namespace orvelle::check
