// A fetched page's encoding and text, from any Content-Type and any body: nothing read beyond
// either, a byte-order mark only where the body has one, the platform asked only for the code
// pages the reader does not decode itself, and always well-formed UTF-16 out.
#include "check/page_encoding.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

using namespace orvelle;

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsWellFormed(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) return false;
    }
    return true;
}

bool IsDecodedHere(unsigned codePage) {
    return codePage == check::kCodePageUtf8 || codePage == check::kCodePageWindows1252 ||
           codePage == check::kCodePageUtf16LE || codePage == check::kCodePageUtf16BE ||
           codePage == check::kCodePageIso2022Jp;
}

// In place of the platform's conversion: even code pages read as a single-byte set (bytes from
// 0x80 on as Cyrillic letters), odd ones it cannot convert.
std::optional<std::u16string> SingleByteStandIn(unsigned codePage, std::string_view bytes) {
    if (codePage % 2) return std::nullopt;
    std::u16string text;
    for (const char byte : bytes) {
        const unsigned value = static_cast<unsigned char>(byte);
        text += static_cast<char16_t>(value < 0x80 ? value : 0x0400 + value - 0x80);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t typeLength = std::min<std::size_t>(data[0] % 64, size - 1);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fuzz::ExactBytes contentType(bytes.substr(0, typeLength));
    const fuzz::ExactBytes body(bytes.substr(typeLength));

    const check::PageEncoding encoding = check::DetectPageEncoding(contentType, body);
    FUZZ_CHECK(encoding.codePage != 0);
    FUZZ_CHECK(encoding.byteOrderMarkLength <= body.View().size());
    const std::string_view mark = body.View().substr(0, encoding.byteOrderMarkLength);
    FUZZ_CHECK(mark.empty() || mark == "\xEF\xBB\xBF" || mark == "\xFF\xFE" || mark == "\xFE\xFF");

    const std::string_view content = body.View().substr(encoding.byteOrderMarkLength);
    bool platformAsked = false;
    const std::u16string text = check::DecodePage(contentType, body, [&](unsigned codePage, std::string_view given) {
        platformAsked = true;
        FUZZ_CHECK(codePage == encoding.codePage && !IsDecodedHere(codePage));
        FUZZ_CHECK(given == content);
        return SingleByteStandIn(codePage, fuzz::ExactBytes(given));
    });
    FUZZ_CHECK(platformAsked == !IsDecodedHere(encoding.codePage));
    FUZZ_CHECK(IsWellFormed(text));
    switch (encoding.codePage) {
    case check::kCodePageWindows1252: FUZZ_CHECK(text.size() == content.size()); break;
    case check::kCodePageUtf16LE:
    case check::kCodePageUtf16BE: FUZZ_CHECK(text.size() == content.size() / 2); break;
    default: FUZZ_CHECK(text.size() <= content.size()); break;
    }
    return 0;
}
