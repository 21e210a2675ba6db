#pragma once
// Texts as the companion's files and the network carry them: UTF-8 bytes in a std::string.
#include <string>
#include <string_view>

namespace orvelle::check {

std::string ToUtf8(std::u16string_view text);
// Never fails: a byte that starts no well-formed sequence reads as its Windows-1252 character,
// so a page that only claims to be UTF-8 still gives readable text.
std::u16string FromUtf8(std::string_view bytes);
// How many of the bytes end on a character boundary: a sequence cut off at their end is left
// out, so that bytes read in pieces decode as the whole would.
std::size_t CompleteUtf8Prefix(std::string_view bytes);

}  // namespace orvelle::check
