#include "check/file_url.h"

#include "check/utf8_bytes.h"

namespace orvelle::check {

std::u16string FileUrl(std::u16string_view path, std::u16string_view anchor) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string url = u"file:///";
    for (const unsigned char byte : ToUtf8(path)) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == ':' || byte == '/';
        if (byte == '\\') url += u'/';
        else if (plain) url += static_cast<char16_t>(byte);
        else {
            url += u'%';
            // High nibble first: a blank becomes "%20", and "ä" becomes "%C3%A4", one escape per
            // byte.
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    if (!anchor.empty()) url += u"#" + std::u16string(anchor);
    return url;
}

}  // namespace orvelle::check
