/*
 * Converts a host name to its ASCII (punycode) form with the platform's IdnToAscii.
 */
#include "abgleich/host_to_ascii.h"

#include "runtime/wide_text.h"

#include <windows.h>

namespace orvelle::abgleich {

std::optional<std::u16string> HostToAscii(std::u16string_view host) {
    const std::wstring wide = runtime::ToWideText(host);
    // Empty names and names over 0x7FFF characters are rejected before the int casts.
    if (wide.empty() || wide.size() > 0x7FFF) return std::nullopt;
    // The first call, with no buffer, only measures; the second writes exactly that many
    // characters.
    const int length = IdnToAscii(0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring ascii(static_cast<std::size_t>(length), L'\0');
    if (IdnToAscii(0, wide.c_str(), static_cast<int>(wide.size()), ascii.data(), length) != length) return std::nullopt;
    return runtime::ToCoreText(ascii);
}

}  // namespace orvelle::abgleich
