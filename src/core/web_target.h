#pragma once
// Which addresses of the list may be handed to the shell to open. Only web addresses: handed a
// program's path, a file: URL or a network path, the shell would start or open it.
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::core {

// http://, https:// and ftp:// addresses (the scheme in any case) as they are; an address
// without a scheme (no ":" before the first "/", or only a port after it) with "http://" in
// front, unless it is a drive, UNC or root path; nothing for anything else, the empty text
// included.
std::optional<std::u16string> WebTargetFor(std::u16string_view address);

}  // namespace orvelle::core
