#pragma once
// Character references of HTML text, read as a browser reads them in a page's text: numeric ones
// (&#228; &#xE4;) and every named one of the HTML standard (&auml; &szlig; &NotEqualTilde; ...).
#include <cstddef>
#include <string>
#include <string_view>

namespace orvelle::check {

// The reference that begins at text[at] (an '&'): appends its characters to out and returns how
// many units of text it took. 0, with out unchanged, when no known reference begins there; the
// caller then keeps the '&' as it is. A name is the longest one the table knows: the legacy
// names need no ';' ("&copy 2020", "&amp"), so "&notit;" is "¬it;". Numeric ones need no ';'.
std::size_t DecodeCharacterReference(std::u16string_view text, std::size_t at, std::u16string& out);

// Appends the code point as UTF-16; 0, surrogates and values beyond U+10FFFF give U+FFFD, and
// 0x80..0x9F the Windows-1252 character of that code, as browsers read them.
void AppendCodePoint(char32_t code, std::u16string& out);

}  // namespace orvelle::check
