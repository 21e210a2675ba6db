#pragma once
// An http or https address taken apart by the rules browsers follow for these schemes: the
// scheme in any case, "\" read as "/", blanks and control characters around it dropped, the
// host in lower case (a name in another script as its ASCII form, an IPv6 literal in
// brackets), the port 1..65535 or the scheme's own, the path with "." and ".." segments
// resolved, the query kept even without a path ("http://h?q=1" asks for "/?q=1"), the fragment
// dropped.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::check {

struct UrlParts {
    bool secure = false;        // https
    std::u16string host;        // ASCII, lower case; an IPv6 literal with its brackets
    unsigned port = 80;         // 1..65535
    std::u16string target;      // path and query, beginning with "/"
    std::u16string user;        // from "user:password@", percent-escapes decoded; empty when none
    std::u16string password;
};

// The platform's conversion of a host name with characters beyond ASCII into its ASCII form
// (punycode); no value when the name is not a valid one.
using HostToAscii = std::function<std::optional<std::u16string>(std::u16string_view host)>;

struct ParsedUrl {
    std::optional<UrlParts> parts;
    std::u16string error;       // no parts: why, in German
};

ParsedUrl ParseHttpUrl(std::u16string_view url, const HostToAscii& toAscii);

}  // namespace orvelle::check
