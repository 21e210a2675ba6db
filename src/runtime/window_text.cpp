/*
 * Reads a window's whole text by asking its length first and sizing a buffer to it, and sets a
 * window's text from a wide string.
 */
#include "runtime/window_text.h"

namespace orvelle::runtime {

std::wstring WindowText(HWND field) {
    const int length = GetWindowTextLengthW(field);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(field, text.data(), length + 1);
    // The copy can be shorter than the length reported, so the text is cut to what was copied; a
    // failed copy gives the empty text.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void SetWindowTextOf(HWND field, const std::wstring& text) { SetWindowTextW(field, text.c_str()); }

}  // namespace orvelle::runtime
