#pragma once
// The check box "&Autostart: Tool gleich beim Windows-Start aufrufen": the program starts with
// Windows through a value in the current user's Run key. The box's state is never stored
// elsewhere; it is read back from the Run key at every start.
#include <windows.h>

#include <string>

namespace orvelle::settings {


// Once at start, before the settings are loaded. Replaces an autostart shortcut in the user's
// Startup folder by the Run entry; otherwise shows whether the Run entry exists, and writes it
// again for this executable when it names another one. Afterwards the box's tag is "OK" and its
// state changes write the Run entry.
void ReadAutostartState(HWND checkBox);
// Writes the Run entry when the box is checked, removes it when not; nothing while the tag is
// still empty.
void ApplyAutostart(HWND checkBox);
// The box's state changed (the user's click, or the program setting it).
void AutoStartChk_Click(HWND checkBox);

// The data of the Run entry: the executable's path in quotes, then the switch.
std::wstring AutostartCommandLine();
// The box's tag text: empty until ReadAutostartState has run, then "OK".
std::wstring AutostartTag(HWND checkBox);
// Removes the tag from the box; for the window's WM_DESTROY.
void ForgetAutostartTag(HWND checkBox);

}  // namespace orvelle::settings
