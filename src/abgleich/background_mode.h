#pragma once
#include <windows.h>

namespace orvelle::abgleich {

// Without arguments: one instance per user stays in the notification area, checks what is due
// every minute, and offers its menu. Returns the process's exit code.
int RunInBackground(HINSTANCE instance);

}  // namespace orvelle::abgleich
