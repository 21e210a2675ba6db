/*
 * Reduces a proxy name field to a bare host. It trims blanks, then cuts away in order a scheme,
 * any path, query or fragment, a user part and a port.
 */
#include "check/proxy_host.h"

#include <algorithm>

namespace orvelle::check {

std::u16string ProxyHostOfName(std::u16string_view name) {
    const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    if (const std::size_t scheme = name.find(u"://"); scheme != std::u16string_view::npos) name.remove_prefix(scheme + 3);
    name = name.substr(0, std::min(name.find_first_of(u"/?#"), name.size()));
    if (const std::size_t at = name.rfind(u'@'); at != std::u16string_view::npos) name.remove_prefix(at + 1);
    if (!name.empty() && name.front() == u'[') {
        const std::size_t close = name.find(u']');
        // A '[' without its ']' names no host and gives an empty result.
        return close == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(0, close + 1));
    }
    return std::u16string(name.substr(0, std::min(name.find(u':'), name.size())));
}

}  // namespace orvelle::check
