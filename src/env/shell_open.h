#pragma once
// Asking the Windows shell to open a document, web address or mail address.
#include <string>

namespace orvelle::env {

// ShellExecute "open" through the shell seam with the desktop window as owner; show mode 0
// becomes SW_SHOWNORMAL. Reports nothing back.
void ShellOpen(const std::wstring& target, int showMode);
// The maker's web site (the bare host name) in a maximised browser window.
void OpenMakerSite();

}  // namespace orvelle::env
