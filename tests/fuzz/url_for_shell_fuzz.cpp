// The address handed to the browser: whatever the text, no shell can read a %NAME% out of it
// beyond two hex digits (and a URL delimiter), nothing in it ends a quoted argument, and it reads
// as the same URL as the text with only what may not stand in a URL escaped.
#include "core/url_for_shell.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace orvelle;

namespace {

bool IsHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }

bool IsUnreserved(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-' ||
           c == u'.' || c == u'_' || c == u'~';
}

int HexValue(char16_t c) { return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10; }

// Escapes of unreserved characters decoded: two URLs that differ only there are one URL.
std::u16string Normalised(std::u16string_view url) {
    std::u16string out;
    for (std::size_t at = 0; at < url.size(); ++at) {
        if (url[at] == u'%' && at + 2 < url.size() && IsHex(url[at + 1]) && IsHex(url[at + 2])) {
            const char16_t c = static_cast<char16_t>(HexValue(url[at + 1]) * 16 + HexValue(url[at + 2]));
            if (IsUnreserved(c)) {
                out += c;
                at += 2;
                continue;
            }
        }
        out += url[at];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::UnitsOf(data, size);
    const std::u16string encoded = core::PercentEncodeForShell(text);
    std::size_t previousPercent = std::u16string::npos;
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        const char16_t c = encoded[at];
        FUZZ_CHECK(c > 0x20 && c != 0x7F && c != u'"' && c != u'<' && c != u'>' && c != u'^' && c != u'`' &&
                   c != u'{' && c != u'|' && c != u'}');
        if (c != u'%') continue;
        FUZZ_CHECK(at + 2 < encoded.size() && IsHex(encoded[at + 1]) && IsHex(encoded[at + 2]));
        // Between this '%' and the one before: two hex digits, then nothing or no name character.
        if (previousPercent != std::u16string::npos && at != previousPercent + 3)
            FUZZ_CHECK(!IsUnreserved(encoded[previousPercent + 3]));
        previousPercent = at;
    }
    // Nothing changes a second time, and the URL is the one with only the necessary escapes.
    FUZZ_CHECK(core::PercentEncodeForShell(encoded) == encoded);
    std::u16string necessary;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        const bool escape = c <= 0x20 || c == 0x7F || c == u'"' || c == u'<' || c == u'>' || c == u'^' || c == u'`' ||
                            c == u'{' || c == u'|' || c == u'}' ||
                            (c == u'%' && !(at + 2 < text.size() && IsHex(text[at + 1]) && IsHex(text[at + 2])));
        if (!escape) {
            necessary += c;
            continue;
        }
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        necessary += u'%';
        necessary += kHex[(c >> 4) & 0xF];
        necessary += kHex[c & 0xF];
    }
    FUZZ_CHECK(Normalised(encoded) == Normalised(necessary));
    return 0;
}
