#pragma once
// Sends one message through the user's mail server: SMTP with STARTTLS (the default, port 587),
// implicit TLS (port 465) or, for a relay that needs no login, no encryption. A password is only
// ever sent inside TLS whose certificate the system accepted for the host.
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::abgleich {

enum class SmtpSecurity { StartTls, ImplicitTls, None };

struct SmtpSettings {
    std::wstring host;
    unsigned short port = 587;
    SmtpSecurity security = SmtpSecurity::StartTls;
    std::wstring user;      // empty: no login
    std::wstring password;  // from UnprotectSecret; never stored or shown
    unsigned timeoutSeconds = 30;  // for connecting and for each wait for the server
};

struct SmtpOutcome {
    bool sent = false;
    std::wstring text;  // "gesendet", or why not (German, with the server's answer where it gave one)
};

// The message is complete RFC 5322 text with CRLF line ends (BuildAlarmMail's); the sender and
// the recipients are the envelope's (MAIL FROM, RCPT TO). Blocks until done: call it off the
// window's thread.
SmtpOutcome SendSmtpMail(const SmtpSettings& settings, const std::wstring& sender,
                         const std::vector<std::wstring>& recipients, std::string_view message);

}  // namespace orvelle::abgleich
