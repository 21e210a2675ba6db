/*
 * Turns a typed address into a URL to fetch: blanks are trimmed, core::WebTargetFor decides
 * whether it is a web or ftp target, characters a URL may not hold are percent-encoded, and the
 * host is taken out in lower case. AuthorityEnd separates the host part, so non-ASCII characters
 * in the host stay as written while those after it become escaped UTF-8 bytes.
 */
#include "check/web_address.h"

#include "check/utf8_bytes.h"
#include "core/ordinal_case.h"
#include "core/web_target.h"

#include <algorithm>
#include <optional>

namespace orvelle::check {
namespace {

constexpr std::u16string_view kFtpScheme = u"ftp://";

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// These characters must always be escaped; '%' is handled apart, because an existing escape must
// pass through unchanged.
bool MayNotStandAsItIs(char16_t c) {
    return c < 0x20 || c == 0x7F || c == u' ' || c == u'"' || c == u'<' || c == u'>' || c == u'^' ||
           c == u'`' || c == u'{' || c == u'|' || c == u'}';
}

// Writes the byte as "%XY" with upper-case hex digits, e.g. '<' (0x3C) becomes "%3C".
void AppendEscape(unsigned byte, std::u16string& out) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u'%';
    out += kHex[(byte >> 4) & 0xF];
    out += kHex[byte & 0xF];
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Where the authority (user, host, port) of a URL with "scheme://" ends.
std::size_t AuthorityEnd(std::u16string_view url) {
    const std::size_t start = url.find(u"://");
    if (start == std::u16string_view::npos) return 0;
    return std::min(url.find_first_of(u"/?#", start + 3), url.size());
}

std::u16string HostOf(std::u16string_view url) {
    const std::size_t start = url.find(u"://") + 3;
    std::u16string_view authority = url.substr(start, AuthorityEnd(url) - start);
    // The last '@' ends any user part, so "u@x@host" yields "host".
    if (const std::size_t at = authority.rfind(u'@'); at != std::u16string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host keeps its brackets and inner colons; a port can only follow the ']'.
    if (!authority.empty() && authority.front() == u'[') {
        authority = authority.substr(0, std::min(authority.find(u']') + 1, authority.size()));
    } else if (const std::size_t colon = authority.find(u':'); colon != std::u16string_view::npos) {
        authority = authority.substr(0, colon);
    }
    std::u16string host(authority);
    for (char16_t& c : host)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return host;
}

}  // namespace

std::u16string PercentEncodeUrl(std::u16string_view url) {
    const std::size_t authorityEnd = AuthorityEnd(url);
    std::u16string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char16_t c = url[i];
        if (MayNotStandAsItIs(c)) {
            AppendEscape(c, out);
        } else if (c == u'%' && !(i + 2 < url.size() && IsHexDigit(url[i + 1]) && IsHexDigit(url[i + 2]))) {
            AppendEscape(u'%', out);
        } else if (c >= 0x80 && i >= authorityEnd) {
            // A surrogate pair is one character: encode both halves together.
            const std::size_t length =
                c >= 0xD800 && c <= 0xDBFF && i + 1 < url.size() && url[i + 1] >= 0xDC00 && url[i + 1] <= 0xDFFF ? 2 : 1;
            // For example, 'é' (U+00E9) is written as "%C3%A9".
            for (char byte : ToUtf8(url.substr(i, length))) AppendEscape(static_cast<unsigned char>(byte), out);
            i += length - 1;
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string_view WithoutFragment(std::u16string_view url) {
    return url.substr(0, std::min(url.find(u'#'), url.size()));
}

WebAddress ParseWebAddress(std::u16string_view address) {
    const std::u16string_view trimmed = TrimWhiteSpace(address);
    WebAddress result;
    // The same addresses as Orvelle's double-click opens; a root path comes back without a host.
    const std::optional<std::u16string> url = core::WebTargetFor(trimmed);
    if (!url) return result;
    result.kind = core::StartsWithIgnoringCase(*url, kFtpScheme) ? AddressKind::Ftp : AddressKind::Web;
    result.url = PercentEncodeUrl(*url);
    result.host = HostOf(result.url);
    // An empty host turns the whole result back into the default NotWeb value with an empty url.
    if (result.host.empty()) return WebAddress{};
    return result;
}

}  // namespace orvelle::check
