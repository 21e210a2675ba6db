#pragma once
// The main window reopens where it was at the end of the last run, or centred.
#include "runtime/form.h"

namespace orvelle::app {

void SaveWindowPosition(runtime::Form& window);
void RestoreWindowPosition(runtime::Form& window);

}  // namespace orvelle::app
