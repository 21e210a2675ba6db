#pragma once
// The text of a window or control, whole, whatever its length.
#include <windows.h>

#include <string>

namespace orvelle::runtime {

std::wstring WindowText(HWND field);
void SetWindowTextOf(HWND field, const std::wstring& text);

}  // namespace orvelle::runtime
