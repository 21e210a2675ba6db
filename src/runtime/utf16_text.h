#pragma once
// The core's texts are UTF-16 in std::u16string; Windows' wide strings hold the same UTF-16
// units, so the two convert unit for unit at the boundary.
#include <string>
#include <string_view>

namespace orvelle::runtime {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide strings are UTF-16 on Windows");

inline std::u16string ToU16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
inline std::wstring ToWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace orvelle::runtime
