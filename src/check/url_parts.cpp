/*
 * Parses an http or https address into UrlParts the way a browser would read it. Cleaned first
 * removes what browsers drop. Then the scheme is checked, the fragment is cut off, and the
 * authority is split into user info, host and port. Finally the path is resolved and
 * percent-encoded into the request target. Each failure returns a ParsedUrl without parts and with
 * one of four German messages. A host beyond ASCII goes through the caller's HostToAscii, and when
 * that is empty such a host fails.
 */
#include "check/url_parts.h"

#include "check/utf8_bytes.h"

#include <algorithm>
#include <vector>

namespace orvelle::check {
namespace {

constexpr std::u16string_view kNotHttp = u"keine http- oder https-Adresse";
constexpr std::u16string_view kBadPort = u"ungültiger Port in der Adresse (erlaubt sind 1 bis 65535)";
constexpr std::u16string_view kNoHost = u"kein Server-Name in der Adresse";
constexpr std::u16string_view kBadHost = u"ungültiger Server-Name in der Adresse";

bool IsAsciiAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
// Meaningful only for a character that IsHexDigit has accepted.
unsigned HexValue(char16_t c) { return IsDigit(c) ? c - u'0' : (LowerAscii(c) - u'a' + 10); }

// A backslash is taken as a slash, as browsers do for http addresses.
bool IsSlash(char16_t c) { return c == u'/' || c == u'\\'; }

// Browsers drop tabs and line breaks anywhere, and control characters and blanks at either end.
std::u16string Cleaned(std::u16string_view url) {
    while (!url.empty() && url.front() <= 0x20) url.remove_prefix(1);
    while (!url.empty() && url.back() <= 0x20) url.remove_suffix(1);
    std::u16string out;
    out.reserve(url.size());
    for (char16_t c : url)
        if (c != u'\t' && c != u'\n' && c != u'\r') out += c;
    return out;
}

std::u16string Lower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = LowerAscii(c);
    return out;
}

// Percent escapes decoded to bytes, read as UTF-8 (a stray byte as its Windows-1252 character).
std::u16string PercentDecoded(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An incomplete escape such as "%4" at the end is not decoded and stays as written.
        if (text[i] == u'%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += ToUtf8(text.substr(i, 1));
        }
    }
    return FromUtf8(bytes);
}

// The characters a browser refuses in a host name.
bool IsForbiddenInHost(char16_t c) {
    // Rejects blanks, control characters, DEL and the listed delimiters.
    return c <= 0x20 || c == 0x7F || std::u16string_view(u"#%/:<>?@[\\]^|").find(c) != std::u16string_view::npos;
}

// "1..65535" in decimal (leading zeros allowed); no value otherwise.
std::optional<unsigned> PortNumber(std::u16string_view digits) {
    if (digits.empty()) return std::nullopt;
    unsigned value = 0;
    for (char16_t c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        // The value is checked after each digit, so a long run of digits is refused before it can
        // overflow. "00080" gives 80.
        value = value * 10 + (c - u'0');
        if (value > 65535) return std::nullopt;
    }
    // Port zero is refused.
    if (value == 0) return std::nullopt;
    return value;
}

// Hex groups separated by ":", at most one "::", an IPv4 dotted quad as the last two groups.
bool IsIpv6Literal(std::u16string_view text) {
    if (text.empty()) return false;
    int groups = 0;
    bool compressed = false;
    std::size_t i = 0;
    // Only a leading "::" may start the literal; a single leading ":" fails.
    if (text.substr(0, 2) == u"::") {
        compressed = true;
        i = 2;
    } else if (text[0] == u':') {
        return false;
    }
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != u':') ++end;
        const std::u16string_view group = text.substr(i, end - i);
        // A group containing a dot is read as an IPv4 quad, which must end the text.
        if (group.find(u'.') != std::u16string_view::npos) {
            // The dotted quad ends the address.
            if (end != text.size()) return false;
            int parts = 0;
            std::size_t from = 0;
            for (;;) {
                const std::size_t dot = std::min(group.find(u'.', from), group.size());
                const std::u16string_view number = group.substr(from, dot - from);
                // Each number has one to three digits and no leading zero, except for a lone "0".
                if (number.empty() || number.size() > 3 || (number.size() > 1 && number[0] == u'0')) return false;
                unsigned value = 0;
                for (char16_t c : number) {
                    if (!IsDigit(c)) return false;
                    value = value * 10 + (c - u'0');
                }
                if (value > 255) return false;
                ++parts;
                if (dot == group.size()) break;
                from = dot + 1;
            }
            if (parts != 4) return false;
            // The quad fills the place of two hex groups.
            groups += 2;
            i = end;
            break;
        }
        if (group.empty() || group.size() > 4) return false;
        for (char16_t c : group)
            if (!IsHexDigit(c)) return false;
        ++groups;
        if (end == text.size()) {
            i = end;
            break;
        }
        // A "::" in the middle of the text marks the compression. A second "::" fails.
        if (text.substr(end, 2) == u"::") {
            if (compressed) return false;
            compressed = true;
            i = end + 2;
        } else {
            i = end + 1;
            if (i == text.size()) return false;  // a single ":" at the end
        }
    }
    // "::1" has one group and the compression, so it passes; "1:2:3:4:5:6:7:8" has eight groups
    // and no compression. A trailing "1::" also passes.
    return compressed ? groups < 8 : groups == 8;
}

std::optional<std::u16string> HostOf(std::u16string_view text, const HostToAscii& toAscii) {
    if (!text.empty() && text.front() == u'[') {
        // A bracketed literal keeps its brackets and is only lowercased, without percent decoding.
        if (text.back() != u']' || !IsIpv6Literal(text.substr(1, text.size() - 2))) return std::nullopt;
        return Lower(text);
    }
    std::u16string host = PercentDecoded(text);
    const bool ascii = std::all_of(host.begin(), host.end(), [](char16_t c) { return c < 0x80; });
    if (!ascii) {
        // Without a converter, any host beyond ASCII fails.
        if (!toAscii) return std::nullopt;
        std::optional<std::u16string> converted = toAscii(host);
        if (!converted) return std::nullopt;
        host = std::move(*converted);
    }
    host = Lower(host);
    // Decoding or conversion can leave an empty host.
    if (host.empty()) return std::nullopt;
    // The test for 0x80 and above also catches converter output that still holds characters beyond
    // ASCII.
    for (char16_t c : host)
        if (c >= 0x80 || IsForbiddenInHost(c)) return std::nullopt;
    return host;
}

void AppendEscaped(std::u16string_view character, std::u16string& out) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    for (char byte : ToUtf8(character)) {
        out += u'%';
        // Each UTF-8 byte becomes "%" and two uppercase hex digits.
        out += kHex[static_cast<unsigned char>(byte) >> 4];
        out += kHex[static_cast<unsigned char>(byte) & 0xF];
    }
}

// What may not stand as it is in a request line is percent-encoded (as UTF-8).
std::u16string Escaped(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate followed by a low one is escaped together, as the one UTF-8 sequence of
        // that character.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        // "%" is not escaped, so escapes already in the address stay as they are.
        if (c <= 0x20 || c >= 0x7F || c == u'"' || c == u'<' || c == u'>' || c == u'`' || c == u'{' || c == u'}') {
            AppendEscaped(text.substr(i, pair ? 2 : 1), out);
            if (pair) ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// "%2e" counts as a dot in either case, as browsers treat it.
bool IsSingleDot(std::u16string_view segment) { return segment == u"." || Lower(segment) == u"%2e"; }
bool IsDoubleDot(std::u16string_view segment) {
    const std::u16string lower = Lower(segment);
    return lower == u".." || lower == u".%2e" || lower == u"%2e." || lower == u"%2e%2e";
}

// The path with "\" as "/" and its "." and ".." segments resolved; "/" when it is empty.
std::u16string ResolvedPath(std::u16string_view path) {
    std::vector<std::u16string_view> segments;
    std::size_t start = 1;  // past the leading slash
    // The path starts with a slash or is empty, as ParseHttpUrl passes it. An empty path or "/"
    // alone resolves to "/".
    bool endsInDirectory = path.size() <= 1;
    while (start <= path.size() && path.size() > 1) {
        std::size_t end = start;
        while (end < path.size() && !IsSlash(path[end])) ++end;
        const std::u16string_view segment = path.substr(start, end - start);
        const bool last = end >= path.size();
        if (IsDoubleDot(segment)) {
            // ".." at the root has nothing to remove and is dropped. "/a/b/../c/." gives "/a/c/",
            // since a final "." or ".." leaves a trailing slash.
            if (!segments.empty()) segments.pop_back();
            endsInDirectory = last;
        } else if (IsSingleDot(segment)) {
            endsInDirectory = last;
        } else {
            segments.push_back(segment);
            endsInDirectory = false;
        }
        if (last) break;
        start = end + 1;
    }
    std::u16string out;
    for (std::u16string_view segment : segments) {
        out += u'/';
        out += segment;
    }
    if (out.empty() || endsInDirectory) out += u'/';
    return out;
}

ParsedUrl Failure(std::u16string_view error) { return ParsedUrl{std::nullopt, std::u16string(error)}; }

}  // namespace

ParsedUrl ParseHttpUrl(std::u16string_view input, const HostToAscii& toAscii) {
    const std::u16string url = Cleaned(input);
    const std::size_t colon = url.find(u':');
    // The scheme must start with an ASCII letter and stand before the first ":".
    if (colon == std::u16string::npos || colon == 0 || !IsAsciiAlpha(url[0])) return Failure(kNotHttp);
    const std::u16string scheme = Lower(std::u16string_view(url).substr(0, colon));
    UrlParts parts;
    if (scheme == u"https") {
        // For https the default port is 443, and an explicit port below replaces it.
        parts.secure = true;
        parts.port = 443;
    } else if (scheme != u"http") {
        return Failure(kNotHttp);
    }
    std::u16string_view rest = std::u16string_view(url).substr(colon + 1);
    // The fragment is never sent, so everything from the first "#" is dropped.
    rest = rest.substr(0, std::min(rest.find(u'#'), rest.size()));
    while (!rest.empty() && IsSlash(rest.front())) rest.remove_prefix(1);

    // The authority ends at the first "/", "\" or "?".
    const std::size_t authorityEnd = std::min(rest.find_first_of(u"/\\?"), rest.size());
    std::u16string_view authority = rest.substr(0, authorityEnd);
    rest.remove_prefix(authorityEnd);
    // The last "@" splits, so an "@" inside the user info stays in it. The password starts after
    // the first ":" of the user info.
    if (const std::size_t at = authority.rfind(u'@'); at != std::u16string_view::npos) {
        const std::u16string_view userInfo = authority.substr(0, at);
        const std::size_t split = std::min(userInfo.find(u':'), userInfo.size());
        parts.user = PercentDecoded(userInfo.substr(0, split));
        if (split < userInfo.size()) parts.password = PercentDecoded(userInfo.substr(split + 1));
        authority.remove_prefix(at + 1);
    }
    // The port follows the last ":" that is not inside an IPv6 literal's brackets.
    const std::size_t bracket = authority.rfind(u']');
    const std::size_t portColon = authority.rfind(u':');
    std::u16string_view hostText = authority;
    // In "[::1]:8080" the last ":" follows the "]", which gives port 8080. In "[::1]" the last ":"
    // lies inside the brackets, so no port is read.
    if (portColon != std::u16string_view::npos && (bracket == std::u16string_view::npos || portColon > bracket)) {
        hostText = authority.substr(0, portColon);
        const std::u16string_view digits = authority.substr(portColon + 1);
        // A ":" with no digits after it keeps the default port.
        if (!digits.empty()) {
            const std::optional<unsigned> port = PortNumber(digits);
            if (!port) return Failure(kBadPort);
            parts.port = *port;
        }
    }
    if (hostText.empty()) return Failure(kNoHost);
    std::optional<std::u16string> host = HostOf(hostText, toAscii);
    if (!host) return Failure(kBadHost);
    parts.host = std::move(*host);

    const std::size_t query = std::min(rest.find(u'?'), rest.size());
    std::u16string path(rest.substr(0, query));
    if (path.empty()) path = u"/";
    // The query is escaped too, but kept apart from path resolution, so its "?" and any "/" or
    // ".." in it stay as written.
    parts.target = Escaped(ResolvedPath(path)) + Escaped(rest.substr(query));
    return ParsedUrl{std::move(parts), {}};
}

}  // namespace orvelle::check
