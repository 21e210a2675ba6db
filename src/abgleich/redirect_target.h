#pragma once
// Where a redirect leads. Redirects are followed here, one request each, not by WinHTTP: each
// step then knows the address it asks, and the address's login answers a request for one only
// from the origin it was written for (check/login_origin.h).
#include "check/url_parts.h"

#include <optional>
#include <string>

namespace orvelle::abgleich {

// The Location of a redirect resolved against the address that answered it; none when it is no
// http or https address, its host is not plain ASCII, or it leads from https to http (which
// WinHTTP would refuse as well).
std::optional<check::UrlParts> RedirectTarget(const check::UrlParts& from, const std::wstring& location);
// The address without a login, as the system's proxy rules judge it.
std::wstring AddressWithoutLogin(const check::UrlParts& parts);

}  // namespace orvelle::abgleich
