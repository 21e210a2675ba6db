// Test helper of the mail tests: sends one alarm mail, as the companion does, with the settings
// given on its command line, and prints the outcome (UTF-8, one line) that the settings window's
// "Test-E-Mail senden" would show. The password takes the stored way: sealed with DPAPI, then
// unsealed; --verdorbenes-kennwort changes one byte of the sealed blob first. --testmail sends,
// instead of the alarm, what the window's button sends, from the settings as the window holds them.
// --speichern sends nothing: it stores the account as the settings window's OK does (the password
// sealed), for the tests of alarms sent by the companion itself.
//   alarm_mail_sender <host> <port> starttls|tls|none <user> <password> <from> <to>[,<to>...]
//                     [--verdorbenes-kennwort | --testmail | --speichern]
// Exit code 0 when the server took the mail, 1 otherwise, 2 for a wrong command line.
#include "abgleich/alarm_settings.h"
#include "abgleich/protected_secret.h"
#include "abgleich/smtp_client.h"
#include "abgleich/test_mail.h"
#include "check/alarm_mail.h"
#include "check/change_html.h"
#include "check/utf8_bytes.h"

#include <windows.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace orvelle;

void Print(const std::wstring& line) {
    const std::string bytes = check::ToUtf8(std::u16string(line.begin(), line.end()) + u"\n");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::vector<std::wstring> Split(const std::wstring& list) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(L',', start), list.size());
        parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 8) {
        Print(L"usage: alarm_mail_sender host port starttls|tls|none user password from to[,to...] [--verdorbenes-kennwort]");
        return 2;
    }
    abgleich::SmtpSettings settings;
    settings.host = argv[1];
    settings.port = static_cast<unsigned short>(std::wcstoul(argv[2], nullptr, 10));
    const std::wstring security = argv[3];
    settings.security = security == L"tls"    ? abgleich::SmtpSecurity::ImplicitTls
                        : security == L"none" ? abgleich::SmtpSecurity::None
                                              : abgleich::SmtpSecurity::StartTls;
    settings.user = argv[4];
    settings.timeoutSeconds = 10;

    const std::wstring option = argc > 8 ? argv[8] : L"";
    if (option == L"--speichern") {
        abgleich::AlarmSettings stored = abgleich::LoadAlarmSettings();
        stored.mail = {settings.host, settings.port,
                       security == L"tls"    ? abgleich::MailEncryption::Tls
                       : security == L"none" ? abgleich::MailEncryption::None
                                             : abgleich::MailEncryption::StartTls,
                       settings.user, argv[5], argv[6], Split(argv[7])};
        const bool saved = abgleich::SaveAlarmSettings(stored);
        Print(saved ? L"gespeichert" : L"nicht gespeichert");
        return saved ? 0 : 1;
    }
    std::vector<unsigned char> blob = abgleich::ProtectSecret(argv[5]);
    if (blob.empty()) {
        Print(L"Das Kennwort ließ sich nicht schützen.");
        return 1;
    }
    if (option == L"--verdorbenes-kennwort") blob[blob.size() / 2] ^= 0x5A;
    const abgleich::UnprotectedSecret password = abgleich::UnprotectSecret(blob);
    if (!password.ok) {
        Print(password.error);
        return 1;
    }
    settings.password = password.secret;

    const std::wstring sender = argv[6];
    const std::vector<std::wstring> recipients = Split(argv[7]);
    if (option == L"--testmail") {
        abgleich::MailSettings window;
        window.server = settings.host;
        window.port = settings.port;
        window.encryption = settings.security == abgleich::SmtpSecurity::ImplicitTls ? abgleich::MailEncryption::Tls
                            : settings.security == abgleich::SmtpSecurity::None   ? abgleich::MailEncryption::None
                                                                                  : abgleich::MailEncryption::StartTls;
        window.userName = settings.user;
        window.password = settings.password;
        window.sender = sender;
        window.recipients = recipients;
        const std::wstring outcome = abgleich::SendTestMailNow(window);
        Print(outcome);
        return outcome == L"gesendet" ? 0 : 1;
    }
    check::AlarmMailFacts facts{{check::Alarm::Kind::Change, 0, 2}, u"Brötchenpreise", u"http://127.0.0.1/preise",
                                check::ChangeHtml(check::DiffWords(u"Ein Brötchen kostet 2 Euro", u"Ein Brötchen kostet 3 Euro"))};
    check::MailParties parties{U16(sender), {}, static_cast<std::int64_t>(std::time(nullptr)), 0};
    for (const auto& recipient : recipients) parties.recipients.push_back(U16(recipient));
    std::random_device random;
    parties.unique = static_cast<std::uint64_t>(random()) << 32 | random();
    const auto mail = check::BuildAlarmMail(facts, parties);
    // An address the message cannot carry is the SMTP layer's to refuse, with its own text.
    const abgleich::SmtpOutcome outcome = abgleich::SendSmtpMail(settings, sender, recipients, mail ? mail->message : "");
    Print(outcome.text);
    return outcome.sent ? 0 : 1;
}
