#pragma once
// A host name in another script as the DNS knows it (punycode), by the platform's rules.
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::abgleich {

// No value when the name is not a valid one.
std::optional<std::u16string> HostToAscii(std::u16string_view host);

}  // namespace orvelle::abgleich
