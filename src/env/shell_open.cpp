#include "env/shell_open.h"

#include <windows.h>

#include "product.h"
#include "runtime/seams.h"

namespace orvelle::env {

void ShellOpen(const std::wstring& target, int showMode) {
    // 0 means "no preference" to our callers, but to the shell it would be SW_HIDE.
    const int mode = showMode == 0 ? SW_SHOWNORMAL : showMode;
    // The desktop as owner: no window of ours is handed to the program that the shell starts.
    runtime::CurrentSeams().OpenWithShell(GetDesktopWindow(), L"open", target, mode);
}

void OpenMakerSite() { ShellOpen(product::kMakerHost, SW_SHOWMAXIMIZED); }

}  // namespace orvelle::env
