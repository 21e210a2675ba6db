#pragma once
// Helpers for driving real windows from a test thread.
#include <windows.h>

namespace orvelle::testing {

// Dispatches every pending message of this thread (including the forms' keyboard handling);
// returns true when a WM_QUIT was among them.
bool PumpMessages();
// Clicks a control as the mouse would: button down and up at its centre. Returns true when the
// click led to a WM_QUIT.
bool ClickControl(HWND control);
// Presses a key as the keyboard would, through the program's keyboard handling.
void PressKey(HWND target, WPARAM virtualKey, bool shift = false, bool control = false);
// Removes HKCU\Software\Tamsel Software\Orvelle and everything below it.
void DeleteSettingsKey();

}  // namespace orvelle::testing
