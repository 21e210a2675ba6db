#pragma once
// The stored mail account as the SMTP client and the message take it: shared by the alarms'
// delivery and the settings window's "Test-E-Mail senden", so both speak to the server alike.
#include "abgleich/alarm_settings.h"
#include "abgleich/smtp_client.h"
#include "check/alarm_mail.h"

namespace orvelle::abgleich {

SmtpSettings SmtpSettingsOf(const MailSettings& mail);
// Sender, recipients, the date of now and a fresh random number for the message's ids.
check::MailParties MailPartiesOf(const MailSettings& mail);

inline constexpr wchar_t kNoMailServer[] = L"Kein SMTP-Server eingetragen.";
inline constexpr wchar_t kNoMailAddresses[] = L"Absender und Empfänger müssen gültige E-Mail-Adressen sein.";

}  // namespace orvelle::abgleich
