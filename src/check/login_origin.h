#pragma once
// A login written in an address ("http://name:pass@host/") belongs to the scheme, host and port
// it was written with: it answers a request for a login (401) only from there, never from a
// host a redirect led to, nor along a redirect after it was sent.
#include "check/url_parts.h"

namespace orvelle::check {

// True when the address that asks for a login is the origin the login was written for.
bool LoginBelongsTo(const UrlParts& written, const UrlParts& asking);

}  // namespace orvelle::check
