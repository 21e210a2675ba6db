#include "abgleich/test_mail.h"

#include "abgleich/clock.h"
#include "abgleich/smtp_client.h"
#include "check/alarm_mail.h"
#include "runtime/wide_text.h"

#include <random>

namespace orvelle::abgleich {
namespace {

SmtpSecurity SecurityOf(MailEncryption encryption) {
    switch (encryption) {
    case MailEncryption::None: return SmtpSecurity::None;
    case MailEncryption::StartTls: return SmtpSecurity::StartTls;
    case MailEncryption::Tls: return SmtpSecurity::ImplicitTls;
    }
    return SmtpSecurity::StartTls;
}

}  // namespace

std::wstring SendTestMailNow(const MailSettings& settings) {
    if (settings.server.empty()) return L"Kein SMTP-Server eingetragen.";
    check::MailParties parties;
    parties.sender = runtime::ToCoreText(settings.sender);
    for (const std::wstring& recipient : settings.recipients) parties.recipients.push_back(runtime::ToCoreText(recipient));
    parties.time = UnixNow();
    std::random_device random;
    parties.unique = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    const auto mail = check::BuildTestMail(parties);
    if (!mail) return L"Absender und Empfänger müssen gültige E-Mail-Adressen sein.";
    SmtpSettings smtp;
    smtp.host = settings.server;
    smtp.port = static_cast<unsigned short>(settings.port);
    smtp.security = SecurityOf(settings.encryption);
    smtp.user = settings.userName;
    smtp.password = settings.password;
    return SendSmtpMail(smtp, settings.sender, settings.recipients, mail->message).text;
}

}  // namespace orvelle::abgleich
