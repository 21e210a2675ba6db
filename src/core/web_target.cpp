#include "core/web_target.h"

#include "core/ordinal_case.h"

namespace orvelle::core {
namespace {

constexpr std::u16string_view kWebSchemes[] = {u"http://", u"https://", u"ftp://"};

// "host:8080" or "host:8080/page": the colon introduces a port, not a scheme.
bool IsPortAfter(std::u16string_view address, size_t colon) {
    const size_t end = address.find(u'/', colon);
    const size_t stop = end == std::u16string_view::npos ? address.size() : end;
    if (stop == colon + 1) return false;
    for (size_t i = colon + 1; i < stop; ++i)
        if (address[i] < u'0' || address[i] > u'9') return false;
    return true;
}

bool HasScheme(std::u16string_view address) {
    const size_t colon = address.find(u':');
    return colon != std::u16string_view::npos && colon < address.find(u'/') &&
           !IsPortAfter(address, colon);
}

}  // namespace

std::optional<std::u16string> WebTargetFor(std::u16string_view address) {
    for (const std::u16string_view scheme : kWebSchemes) {
        if (StartsWithIgnoringCase(address, scheme)) return std::u16string(address);
    }
    // A drive path ("C:\...") has a colon and so a scheme of one letter; a UNC path
    // ("\\server\share") or a path from the root ("\Windows\...") begins with a backslash.
    if (address.empty() || HasScheme(address) || address.front() == u'\\') return std::nullopt;
    return u"http://" + std::u16string(address);
}

}  // namespace orvelle::core
