#pragma once
// An information message in the program's name: the information icon and a single OK button.
#include <windows.h>

#include <string>

namespace orvelle::env {

// Over the owner's window when one is given. Without one the box is modal to every window of
// the program (MB_TASKMODAL), so that nothing can be clicked away beneath it.
void InformUser(HWND owner, const std::wstring& text);

}  // namespace orvelle::env
