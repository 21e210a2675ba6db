#pragma once
// What an entry's address stands for: a web page to fetch and open, an ftp address (which the
// companion cannot fetch), or something that is no internet address at all and never reaches
// the network or the shell.
#include <string>
#include <string_view>

namespace orvelle::check {

enum class AddressKind { Web, Ftp, NotWeb };

struct WebAddress {
    AddressKind kind = AddressKind::NotWeb;
    // For Web and Ftp: the address with its scheme ("http://" added to one without), blanks
    // around it trimmed and percent-encoded as PercentEncodeUrl does. Empty for NotWeb.
    std::u16string url;
    // The host name in lower case, without user, password and port.
    std::u16string host;
};

// http://, https:// and ftp:// addresses (the scheme in any case) keep their scheme; an address
// without a scheme before its first "/" ("host:8080/..." has a port, no scheme) is http; a
// drive, UNC or root path, another scheme and the empty text are no internet addresses.
WebAddress ParseWebAddress(std::u16string_view address);

// Percent-encodes what a URL may not hold as it is: control characters, blank, '"', '<', '>',
// '^', '`', '{', '|', '}', a '%' not followed by two hex digits, and non-ASCII characters after
// the host (as their UTF-8 bytes). Everything else, existing escapes included, stays.
std::u16string PercentEncodeUrl(std::u16string_view url);

// The address without its "#fragment", which belongs to the browser, not to the request.
std::u16string_view WithoutFragment(std::u16string_view url);

}  // namespace orvelle::check
