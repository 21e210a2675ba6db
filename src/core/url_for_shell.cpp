#include "core/url_for_shell.h"

namespace orvelle::core {
namespace {

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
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

}  // namespace

std::u16string PercentEncodeForShell(std::u16string_view address) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string encoded;
    encoded.reserve(address.size());
    for (size_t at = 0; at < address.size(); ++at) {
        const char16_t c = address[at];
        if (MayNotStandAsItIs(address, at)) {
            encoded += u'%';
            encoded += kHex[(c >> 4) & 0xF];
            encoded += kHex[c & 0xF];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

}  // namespace orvelle::core
