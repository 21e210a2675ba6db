#pragma once
// Whether a URL's host is an IPv4 address in its four decimal parts, which no resolver sends to
// a name server. Other spellings a resolver may also read as an address ("127.1", "0x7f.0.0.1")
// and IPv6 literals count as names here: nothing that a name server might be asked about is
// taken for an address.
#include <string_view>

namespace orvelle::check {

bool IsIpv4Address(std::u16string_view host);

}  // namespace orvelle::check
