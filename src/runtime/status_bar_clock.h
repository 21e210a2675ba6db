#pragma once
// A status bar that keeps a time panel and a date panel current by itself, in the user's
// regional format, through a timer of its own.
#include <windows.h>

#include <string>

namespace orvelle::runtime {

void AttachStatusBarClock(HWND statusBar, int timePanel, int datePanel);
std::wstring TimePanelText(const SYSTEMTIME& time);
std::wstring DatePanelText(const SYSTEMTIME& time);

}  // namespace orvelle::runtime
