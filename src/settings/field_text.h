#pragma once
// The text of an edit field, whole, whatever its length.
#include <windows.h>

#include <string>

namespace orvelle::settings {

std::wstring FieldText(HWND field);
void SetFieldText(HWND field, const std::wstring& text);

}  // namespace orvelle::settings
