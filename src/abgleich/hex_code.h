#pragma once
// A Windows status or error code as the user's message quotes it: "0x" and eight upper-case hex
// digits, the form the codes are documented and searched for in (0x80090325, not -2146893019).
#include <cstdint>
#include <string>

namespace orvelle::abgleich {

std::wstring HexCode(std::uint32_t code);

}  // namespace orvelle::abgleich
