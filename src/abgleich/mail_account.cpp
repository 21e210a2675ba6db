/*
 * Turns the stored mail settings into what the SMTP client and the message builder take. The
 * connection settings are copied field by field; the parties also get the current Unix time and a
 * random 64-bit number.
 */
#include "abgleich/mail_account.h"

#include "abgleich/clock.h"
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
    // Reached only for a value outside the three cases; StartTls is then used.
    return SmtpSecurity::StartTls;
}

}  // namespace

SmtpSettings SmtpSettingsOf(const MailSettings& mail) {
    SmtpSettings smtp;
    smtp.host = mail.server;
    smtp.port = static_cast<unsigned short>(mail.port);
    smtp.security = SecurityOf(mail.encryption);
    smtp.user = mail.userName;
    smtp.password = mail.password;
    return smtp;
}

check::MailParties MailPartiesOf(const MailSettings& mail) {
    check::MailParties parties;
    parties.sender = runtime::ToCoreText(mail.sender);
    for (const std::wstring& recipient : mail.recipients) parties.recipients.push_back(runtime::ToCoreText(recipient));
    parties.time = UnixNow();
    std::random_device random;
    // The first 32-bit draw fills the high half, and the second is xored into the low half.
    parties.unique = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    return parties;
}

}  // namespace orvelle::abgleich
