#include "check/mail_address.h"

namespace orvelle::check {

bool IsMailAddress(std::u16string_view address) {
    // RFC 5321's limit for a whole path.
    if (address.empty() || address.size() > 254) return false;
    const std::size_t at = address.rfind(u'@');
    if (at == std::u16string_view::npos || at == 0 || at + 1 == address.size()) return false;
    constexpr std::u16string_view kDelimiters = u"<>()[]\\,;:\"";
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char16_t c = address[i];
        if (c <= 0x20 || c >= 0x7F || kDelimiters.find(c) != std::u16string_view::npos) return false;
        if (c == u'@' && i != at) return false;
    }
    const std::u16string_view domain = address.substr(at + 1);
    return domain.front() != u'.' && domain.back() != u'.' && domain.find(u"..") == std::u16string_view::npos;
}

}  // namespace orvelle::check
