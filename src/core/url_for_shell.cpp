#include "core/url_for_shell.h"

namespace orvelle::core {
namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// RFC 3986's unreserved characters: escaped or not, a URL reads them the same.
bool IsUnreserved(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-' ||
           c == u'.' || c == u'_' || c == u'~';
}

bool MayNotStandAsItIs(std::u16string_view text, size_t at) {
    const char16_t c = text[at];
    if (c <= 0x20 || c == 0x7F) return true;
    switch (c) {
    case u'"': case u'<': case u'>': case u'^': case u'`': case u'{': case u'|':
    case u'}':
        return true;
    case u'%':
        return !(at + 2 < text.size() && IsHexDigit(text[at + 1]) && IsHexDigit(text[at + 2]));
    default:
        return false;
    }
}

void AppendEscape(char16_t c, std::u16string& out) {
    out += u'%';
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
}

// Every character a URL may not hold as it is, escaped; afterwards each '%' opens an escape.
std::u16string EscapeWhatMayNotStand(std::u16string_view address) {
    std::u16string encoded;
    encoded.reserve(address.size());
    for (size_t at = 0; at < address.size(); ++at) {
        if (MayNotStandAsItIs(address, at))
            AppendEscape(address[at], encoded);
        else
            encoded += address[at];
    }
    return encoded;
}

}  // namespace

std::u16string PercentEncodeForShell(std::u16string_view address) {
    const std::u16string escaped = EscapeWhatMayNotStand(address);
    const size_t lastPercent = escaped.rfind(u'%');
    std::u16string encoded;
    encoded.reserve(escaped.size());
    for (size_t at = 0; at < escaped.size(); ++at) {
        encoded += escaped[at];
        if (escaped[at] != u'%' || at >= lastPercent) continue;
        // An escape with another '%' after it: the name a shell would read between the two
        // must not go on past the escape's two hex digits.
        encoded += escaped[at + 1];
        encoded += escaped[at + 2];
        at += 2;
        while (at + 1 < escaped.size() && IsUnreserved(escaped[at + 1])) AppendEscape(escaped[++at], encoded);
    }
    return encoded;
}

}  // namespace orvelle::core
