#pragma once
// "orvelle-abgleich.exe /EINSTELLUNGEN": the settings window alone, in a process of its own. The
// icon's menu item "Einstellungen…" starts that process too, rather than opening the window in
// the background instance: the checks there go on undisturbed by the window and its test sends,
// the window's keyboard handling (Tab, Enter, the mnemonics) needs a message loop of its own, and
// the window behaves the same whether or not a background instance runs. The background
// instance reads the stored settings when it needs them, so nothing has to be handed over.
// One window per user at a time: a second start brings the open window to the front.
#include "abgleich/settings_window.h"

#include <windows.h>

namespace orvelle::abgleich {

int RunSettingsWindow(HINSTANCE instance, SendTestMail sendTestMail);
// Starts this executable with /EINSTELLUNGEN; false when it could not be started.
bool StartSettingsProcess();

}  // namespace orvelle::abgleich
