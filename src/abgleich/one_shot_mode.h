#pragma once
#include <windows.h>

namespace orvelle::abgleich {

// /EINMAL (all = false): checks what is due; /JETZT (all = true): checks every entry. Notices
// appear as balloons of a short-lived icon, which goes when they have been shown.
int RunOnce(HINSTANCE instance, bool all);

}  // namespace orvelle::abgleich
