#pragma once
// The core keeps its texts as UTF-16 in std::u16string; Windows' wide strings are the same
// UTF-16 units in wchar_t, so crossing between them is a plain copy, done here and nowhere else.
#include <string>
#include <string_view>

namespace orvelle::runtime {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t holds one UTF-16 unit");

inline std::u16string ToCoreText(std::wstring_view text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}
inline std::wstring ToWideText(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}
// The core text as a wide string for a call that only reads it.
inline const wchar_t* WideView(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace orvelle::runtime
