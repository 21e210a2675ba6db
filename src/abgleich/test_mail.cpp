/*
 * Sends one test message with the settings as entered and returns the German outcome; a missing
 * server or missing addresses end it before any connection is made.
 */
#include "abgleich/test_mail.h"

#include "abgleich/mail_account.h"
#include "abgleich/smtp_client.h"
#include "check/alarm_mail.h"

namespace orvelle::abgleich {

std::wstring SendTestMailNow(const MailSettings& settings) {
    if (settings.server.empty()) return kNoMailServer;
    const auto mail = check::BuildTestMail(MailPartiesOf(settings));
    if (!mail) return kNoMailAddresses;
    return SendSmtpMail(SmtpSettingsOf(settings), settings.sender, settings.recipients, mail->message).text;
}

}  // namespace orvelle::abgleich
