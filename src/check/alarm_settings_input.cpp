/*
 * Checks the settings window's texts in the window's field order and returns only the first
 * problem, with its German message and the field to focus. CheckAlarmSettingsTexts trims the
 * fields and decides from the server, the recipients and mailRequired whether e-mail is wanted;
 * only then are a server, a sender and recipients demanded, while the form of what is given is
 * checked either way. Push lines come from PushAddressLines, and each is judged by
 * PushAddressProblem, which leaves the URL itself to ParseHttpUrl.
 */
#include "check/alarm_settings_input.h"

#include "check/mail_address.h"
#include "check/white_space.h"
#include "core/ordinal_case.h"

namespace orvelle::check {
namespace {

bool StartsWithScheme(std::u16string_view line, std::u16string_view scheme) {
    return line.size() > scheme.size() && core::EqualIgnoringCase(line.substr(0, scheme.size()), scheme);
}

bool IsHostName(std::u16string_view server) {
    for (char16_t c : server)
        if (c <= u' ' || c == 0x7F || std::u16string_view(u"/\\@:?#<>\"").find(c) != std::u16string_view::npos)
            return false;
    return true;
}

std::u16string Quoted(std::u16string_view text) { return u"„" + std::u16string(text) + u"“"; }

}  // namespace

// At most five digits keep the value well inside unsigned before the range test: " 25 " gives 25,
// while "0" and "99999" are refused.
std::optional<unsigned> ParsePortNumber(std::u16string_view text) {
    text = TrimWhiteSpace(text);
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

std::vector<std::u16string> PushAddressLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    while (!text.empty()) {
        // With no line break left, find_first_of returns npos, which min turns into the text's
        // end.
        const std::size_t end = std::min(text.find_first_of(u"\r\n"), text.size());
        const std::u16string_view line = TrimWhiteSpace(text.substr(0, end));
        // CR and LF each end a line, so a CRLF pair leaves an empty line between them; trimming
        // makes it empty and it is dropped.
        if (!line.empty()) lines.emplace_back(line);
        // The clamp lets the last line, which has no break after it, empty the text and end the
        // loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::u16string PushAddressProblem(std::u16string_view line, const HostToAscii& toAscii) {
    if (!StartsWithScheme(line, u"http://") && !StartsWithScheme(line, u"https://"))
        return u"nur Adressen mit http:// oder https:// sind möglich";
    const ParsedUrl parsed = ParseHttpUrl(line, toAscii);
    if (!parsed.parts) return parsed.error;
    if (!parsed.parts->user.empty() || !parsed.parts->password.empty())
        return u"Anmeldedaten in der Adresse werden nicht gesendet; bitte ohne „name:passwort@“ eintragen";
    return {};
}

std::optional<InputProblem> CheckAlarmSettingsTexts(const AlarmSettingsTexts& texts, const HostToAscii& toAscii,
                                                    bool mailRequired) {
    const std::u16string_view server = TrimWhiteSpace(texts.server);
    const std::vector<std::u16string> recipients = SplitMailAddresses(texts.recipients);
    // E.g. only a sender given: mail is not wanted, so no server or recipient is demanded, but the
    // sender must still be a valid address.
    const bool mailWanted = mailRequired || !server.empty() || !recipients.empty();
    if (mailWanted && server.empty())
        return InputProblem{InputField::Server, u"Bitte den SMTP-Server angeben, über den die E-Mails gehen."};
    // An empty server passes IsHostName, so settings without mail reach the next checks.
    if (!IsHostName(server))
        return InputProblem{InputField::Server, u"Der SMTP-Server " + Quoted(server) +
                                                    u" ist kein Rechnername. Bitte nur den Namen oder die IP-Adresse angeben, ohne Leerzeichen, „://“ und Port."};
    // The port is parsed whether or not mail is wanted.
    if (!ParsePortNumber(texts.port))
        return InputProblem{InputField::Port, u"Der Port muss eine ganze Zahl von 1 bis 65535 sein."};
    const std::u16string_view sender = TrimWhiteSpace(texts.sender);
    if (mailWanted && sender.empty())
        return InputProblem{InputField::Sender, u"Bitte einen Absender angeben (eine E-Mail-Adresse)."};
    if (!sender.empty() && !IsMailAddress(sender))
        return InputProblem{InputField::Sender, u"Der Absender " + Quoted(sender) + u" ist keine gültige E-Mail-Adresse."};
    if (mailWanted && recipients.empty())
        return InputProblem{InputField::Recipients, u"Bitte mindestens einen Empfänger angeben."};
    for (const std::u16string& recipient : recipients)
        if (!IsMailAddress(recipient))
            return InputProblem{InputField::Recipients, u"Der Empfänger " + Quoted(recipient) +
                                                            u" ist keine gültige E-Mail-Adresse. Mehrere Empfänger bitte durch Komma oder Semikolon trennen."};
    const std::vector<std::u16string> lines = PushAddressLines(texts.pushAddresses);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first unusable line is reported with its reason and a full stop appended; later
        // lines are not looked at.
        const std::u16string problem = PushAddressProblem(lines[i], toAscii);
        if (!problem.empty())
            return InputProblem{InputField::PushAddresses,
                                u"Die Push-Adresse " + Quoted(lines[i]) + u" ist nicht verwendbar: " + problem + u"."};
    }
    return std::nullopt;
}

}  // namespace orvelle::check
