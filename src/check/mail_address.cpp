#include "check/mail_address.h"

#include "check/white_space.h"

namespace orvelle::check {
namespace {

bool IsForbidden(char16_t c) {
    return c <= u' ' || c >= 0x7F || std::u16string_view(u"<>()[],;:\"\\").find(c) != std::u16string_view::npos;
}

bool IsDomainLabel(std::u16string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-') return false;
    for (char16_t c : label) {
        const bool ascii = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
        if (!ascii) return false;
    }
    return true;
}

}  // namespace

std::vector<std::u16string> SplitMailAddresses(std::u16string_view list) {
    std::vector<std::u16string> addresses;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find_first_of(u",;"), list.size());
        const std::u16string_view one = TrimWhiteSpace(list.substr(0, end));
        if (!one.empty()) addresses.emplace_back(one);
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return addresses;
}

bool IsMailAddress(std::u16string_view address) {
    const std::size_t at = address.rfind(u'@');
    // RFC 5321's limit for a whole path.
    if (at == std::u16string_view::npos || at == 0 || address.size() > 254) return false;
    const std::u16string_view local = address.substr(0, at), domain = address.substr(at + 1);
    for (char16_t c : address)
        if (IsForbidden(c)) return false;
    if (local.find(u'@') != std::u16string_view::npos || local.front() == u'.' || local.back() == u'.' ||
        local.find(u"..") != std::u16string_view::npos)
        return false;
    std::size_t labels = 0;
    for (std::u16string_view rest = domain;;) {
        const std::size_t dot = rest.find(u'.');
        if (!IsDomainLabel(rest.substr(0, dot))) return false;
        ++labels;
        if (dot == std::u16string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return labels >= 2;
}

}  // namespace orvelle::check
