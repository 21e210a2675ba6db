#pragma once
// The core's texts (UTF-16 in std::u16string) at the Windows boundary (UTF-16 in std::wstring).
#include <string>
#include <string_view>

namespace orvelle::abgleich {

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string Utf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace orvelle::abgleich
