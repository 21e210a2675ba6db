#pragma once
// Character references of HTML text: numeric ones (&#228; &#xE4;) and the named ones pages
// commonly use (&auml; &szlig; &amp; &nbsp; ...).
#include <cstddef>
#include <string>
#include <string_view>

namespace orvelle::check {

// The reference that begins at text[at] (an '&'): appends its characters to out and returns how
// many units of text it took. 0, with out unchanged, when no known reference begins there; the
// caller then keeps the '&' as it is. Named references need their ';', numeric ones not.
std::size_t DecodeCharacterReference(std::u16string_view text, std::size_t at, std::u16string& out);

// Appends the code point as UTF-16; 0, surrogates and values beyond U+10FFFF give U+FFFD, and
// 0x80..0x9F the Windows-1252 character of that code, as browsers read them.
void AppendCodePoint(char32_t code, std::u16string& out);

}  // namespace orvelle::check
