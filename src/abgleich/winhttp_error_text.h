#pragma once
// A WinHTTP or system error code in words a user understands.
#include <windows.h>

#include <string>

namespace orvelle::abgleich {

std::wstring WinHttpErrorText(DWORD error);

}  // namespace orvelle::abgleich
