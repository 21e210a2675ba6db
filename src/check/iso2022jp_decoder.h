#pragma once
// Japanese pages in ISO-2022-JP, decoded by the project itself whatever the platform's converter
// offers: ASCII (ESC ( B), JIS X 0201 Roman (ESC ( J: "\" is the yen sign, "~" the overline),
// half-width katakana (ESC ( I) and JIS X 0208 (ESC $ @, ESC $ B). A byte that makes no character
// in the set in force, or an escape sequence it does not know, reads as U+FFFD; control
// characters (line breaks, tabs) pass in every set.
#include <string>
#include <string_view>

namespace orvelle::check {

inline constexpr unsigned kCodePageIso2022Jp = 50220;

class Iso2022JpDecoder {
public:
    // The page's bytes in pieces cut anywhere; final: the last piece, whose cut-off character or
    // escape sequence reads as U+FFFD rather than waiting.
    std::u16string Decode(std::string_view bytes, bool final);

private:
    enum class Set { Ascii, Roman, Katakana, Jis0208 };
    Set set_ = Set::Ascii;
    std::string carry_;  // the start of an escape sequence or a two-byte character
};

}  // namespace orvelle::check
