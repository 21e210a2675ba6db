#pragma once
// The encodings a mail needs to carry UTF-8 text through 7-bit SMTP: base64 for bodies and
// login tokens, and RFC 2047 encoded words for a header that holds more than ASCII.
#include <string>
#include <string_view>

namespace orvelle::check {

// Plain base64 of the bytes, one line.
std::string Base64(std::string_view bytes);
// Base64 in lines of 76 characters, each ended by CRLF (RFC 2045's limit for a body).
std::string Base64Lines(std::string_view bytes);
// The whole header field "Name: value" with the value as UTF-8 "B" encoded words, folded so that
// no line is longer than 76 characters and no character's bytes are split between two words.
// Control characters in the value become blanks first: nothing in it can end the header.
std::string EncodedWordHeader(std::string_view name, std::u16string_view value);

}  // namespace orvelle::check
