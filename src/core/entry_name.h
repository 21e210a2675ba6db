#pragma once
// The name an address gets when it is added by drop.
#include <functional>
#include <string>
#include <string_view>

namespace orvelle::core {

// The platform's lower-case mapping of a text (the user's locale).
using LowerCaseMapping = std::function<std::u16string(std::u16string_view)>;

// The address in lower case with every "ftp://", then every "http://", then every "https://"
// removed, up to its first "/".
std::u16string DeriveEntryName(std::u16string_view address, const LowerCaseMapping& lowerCase);

}  // namespace orvelle::core
