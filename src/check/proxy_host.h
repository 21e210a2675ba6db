#pragma once
// The host a proxy name field names. The port has a field of its own, so a "host:port" typed
// into the name field gives its host only, as does a name written as an address
// ("http://proxy:3128/"); an IPv6 literal keeps its brackets.
#include <string>
#include <string_view>

namespace orvelle::check {

// Empty when the field names no host.
std::u16string ProxyHostOfName(std::u16string_view name);

}  // namespace orvelle::check
