#pragma once
// Where a program's icon lies in the notification area, found from another process.
#include <windows.h>

#include <optional>
#include <string>

namespace orvelle::probe {

// The screen rectangle of the icon that `owner` added with `id` and the tip `tip` (compared
// without trailing blanks); empty when the notification area shows no such icon.
std::optional<RECT> TrayIconRect(HWND owner, UINT id, const std::wstring& tip);

}  // namespace orvelle::probe
