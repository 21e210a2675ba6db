#pragma once
// "Test-E-Mail senden": one message through the account as the settings window holds it, before
// it is stored, so that the user learns at once whether server, encryption and login work.
#include "abgleich/alarm_settings.h"

#include <string>

namespace orvelle::abgleich {

// "gesendet", or why not, in German. Blocks until the server is done: off the window's thread.
std::wstring SendTestMailNow(const MailSettings& settings);

}  // namespace orvelle::abgleich
