#pragma once
// Which character encoding a fetched page is in, and its text. UTF-8 and Windows-1252 (which
// also stands for ISO-8859-1 and US-ASCII, as in every browser), UTF-16 and ISO-2022-JP are
// decoded here; other code pages by the platform.
#include "check/iso2022jp_decoder.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::check {

inline constexpr unsigned kCodePageUtf8 = 65001;
inline constexpr unsigned kCodePageWindows1252 = 1252;
inline constexpr unsigned kCodePageUtf16LE = 1200;
inline constexpr unsigned kCodePageUtf16BE = 1201;

// The Windows code page of a charset label ("ISO-8859-1", "utf-8", "Shift_JIS"); 0 for a label
// it does not know. Case and blanks around it do not matter.
unsigned CodePageForCharset(std::string_view label);

// The label after "charset=" in a Content-Type value or a <meta> tag; empty when there is none.
std::string CharsetOfContentType(std::string_view contentType);
// The charset a <meta charset> or <meta http-equiv="Content-Type"> among the page's first
// 4,096 bytes declares; empty when none does.
std::string CharsetOfMeta(std::string_view body);

struct PageEncoding {
    unsigned codePage = kCodePageUtf8;
    std::size_t byteOrderMarkLength = 0;
};
// A byte-order mark wins, then the header's charset, then the page's <meta>; a label nobody
// knows, or none, gives UTF-8 (whose decoding reads stray bytes as Windows-1252).
PageEncoding DetectPageEncoding(std::string_view contentType, std::string_view body);

// The platform's conversion from a code page; no value when it cannot convert.
using CodePageDecoder = std::function<std::optional<std::u16string>(unsigned codePage, std::string_view bytes)>;

// Decodes a page piece by piece as it arrives, so that the whole page's bytes are never held:
// the encoding is decided once the first 4,096 bytes are in (or the page ends), as
// DetectPageEncoding decides it for the whole page; then each piece is decoded up to its last
// whole character, and the rest waits for the next piece. Whatever the cuts, the pieces join
// to the text the whole page decodes to, and no piece ends inside a surrogate pair. A code page
// the platform cannot convert is read as UTF-8.
class PageDecoder {
public:
    PageDecoder(std::string contentType, CodePageDecoder platform);
    std::u16string Append(std::string_view bytes);
    // The rest: the bytes of an incomplete last character read as they can be.
    std::u16string Finish();

private:
    std::u16string DecodeReady(bool final);
    std::size_t CompletePrefix() const;

    std::string contentType_;
    CodePageDecoder platform_;
    bool decided_ = false;
    unsigned codePage_ = kCodePageUtf8;
    std::string pending_;       // bytes not decoded yet
    std::u16string heldUnit_;   // a high surrogate that waits for its partner
    Iso2022JpDecoder iso2022Jp_;
};

std::u16string DecodePage(std::string_view contentType, std::string_view body, const CodePageDecoder& platform);

}  // namespace orvelle::check
