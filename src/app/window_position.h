#pragma once
// The main window reopens where it was at the end of the last run, or centred.
#include "runtime/form.h"

#include <string>

namespace orvelle::app {

void SaveWindowPosition(runtime::Form& window);
void RestoreWindowPosition(runtime::Form& window);

// The stored edge as a 32-bit whole number; anything else (absent, "abc", "12.5", out of range)
// counts as no stored position, -1.
int StoredEdge(const std::wstring& text);

}  // namespace orvelle::app
