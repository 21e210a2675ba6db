/*
 * Builds alarm and test e-mails as complete MIME messages. BuildAlarmMail first rejects an invalid
 * sender or recipient list. It then takes the subject from the alarm kind, the message from
 * TextOfAlarm and a link only for web or ftp addresses, and renders the same content twice, as
 * plain text and as HTML. ComposeMessage writes the headers, then both bodies as base64 UTF-8
 * parts of a multipart/alternative message, under a boundary built from parties.unique.
 * BuildTestMail shares the validation and composition but uses a fixed text.
 */
#include "check/alarm_mail.h"

#include "check/alarm_text.h"
#include "check/change_text.h"
#include "check/german_number.h"
#include "check/mail_address.h"
#include "check/mail_date.h"
#include "check/mime_encoding.h"
#include "check/report_html.h"
#include "check/utf8_bytes.h"
#include "check/web_address.h"

#include <cstdio>

namespace orvelle::check {
namespace {

// What a reader's mail program may show of the HTML part: inline styles only, nothing it would
// load from elsewhere and no script.
constexpr std::u16string_view kStyle =
    u"body{font-family:sans-serif}del{color:#a00;background:#fdd}ins{color:#060;background:#dfd;text-decoration:none}"
    u".aus,.hinweis{color:#666}";

// Sixteen lowercase hex digits, zero-padded: 255 gives "00000000000000ff". The buffer's 17th char
// holds the terminator.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The link to the page: only an address that is a web or ftp address becomes one.
std::u16string LinkOf(std::u16string_view address) {
    const WebAddress web = ParseWebAddress(address);
    // NotWeb gives an empty link, which both bodies take as no link; the address is then shown as
    // plain text.
    return web.kind == AddressKind::NotWeb ? std::u16string() : web.url;
}

std::u16string TextBody(const AlarmMailFacts& facts, const std::u16string& message, const std::u16string& link) {
    std::u16string text = message + u"\n\nEintrag: " + facts.entryName + u"\nAdresse: " + facts.address + u"\n";
    // Only a change alarm adds its size and, when ChangeText yields anything, the change itself;
    // the other kinds carry just the message, entry and address.
    if (facts.alarm.kind == Alarm::Kind::Change) {
        text += u"Größe der Änderung: " + GroupedNumber(facts.alarm.changeSize) + u" Zeichen\n";
        const std::u16string change = ChangeText(facts.changeHtml);
        if (!change.empty()) text += u"\nDie Änderung ([-entfernt-] {+neu+}):\n" + change + u"\n";
    }
    if (!link.empty()) text += u"\nZur Seite: " + link + u"\n";
    return text;
}

std::u16string HtmlBody(const AlarmMailFacts& facts, const std::u16string& subject, const std::u16string& message,
                        const std::u16string& link) {
    std::u16string html = u"<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" + EscapeHtml(subject) +
                          u"</title><style>" + std::u16string(kStyle) + u"</style></head>\n<body>\n<p>" +
                          EscapeHtml(message) + u"</p>\n<p>Eintrag: <strong>" + EscapeHtml(facts.entryName) +
                          u"</strong><br>Adresse: ";
    // With a link, the escaped address becomes the link's text; without one, it stands alone.
    html += link.empty() ? EscapeHtml(facts.address)
                         : u"<a href=\"" + EscapeHtml(link) + u"\">" + EscapeHtml(facts.address) + u"</a>";
    // Both branches close the paragraph opened for the entry, so the change fragment follows
    // outside it.
    if (facts.alarm.kind == Alarm::Kind::Change) {
        html += u"<br>Größe der Änderung: " + GroupedNumber(facts.alarm.changeSize) + u" Zeichen</p>\n";
        // The check's own fragment: every word in it is escaped already.
        html += facts.changeHtml;
    } else {
        html += u"</p>\n";
    }
    return html + u"</body></html>\n";
}

// The lines end in CRLF wherever the text had any line break.
std::string Crlf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF is dropped so that the LF alone writes the pair; any lone
        // CR or LF becomes CRLF. For example, "a\r\nb\rc\nd" becomes "a\r\nb\r\nc\r\nd".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

std::string Part(std::string_view boundary, std::string_view type, std::u16string_view content) {
    // The content becomes UTF-8, its line ends CRLF, and then base64 in lines; the next boundary
    // line follows directly after it.
    return "--" + std::string(boundary) + "\r\nContent-Type: " + std::string(type) +
           "; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(Crlf(ToUtf8(content)));
}

}  // namespace

std::u16string AlarmMailSubject(const Alarm& alarm, std::u16string_view entryName) {
    const std::u16string name = u"Orvelle: „" + std::u16string(entryName) + u"“";
    switch (alarm.kind) {
    case Alarm::Kind::Change: return name + u" hat sich geändert";
    // serverAnswered picks the wording: a server that answered gives "nicht abrufbar", no answer
    // gives "nicht erreichbar".
    case Alarm::Kind::Unreachable: return name + (alarm.serverAnswered ? u" ist nicht abrufbar" : u" ist nicht erreichbar");
    case Alarm::Kind::ReachableAgain: return name + u" ist wieder erreichbar";
    }
    // A kind outside the three cases gets only the quoted name.
    return name;
}

namespace {

bool PartiesValid(const MailParties& parties) {
    // Any malformed address or an empty recipient list makes the build return nullopt before
    // anything is composed.
    if (!IsMailAddress(parties.sender) || parties.recipients.empty()) return false;
    for (const auto& recipient : parties.recipients)
        if (!IsMailAddress(recipient)) return false;
    return true;
}

// The whole message: headers, then the text and the HTML form of the same content.
std::string ComposeMessage(const MailParties& parties, const std::u16string& subject, const std::u16string& text,
                           const std::u16string& html) {
    const std::string sender = ToUtf8(parties.sender);
    // "=_" never occurs in base64, so no body line can be taken for the boundary.
    const std::string boundary = "=_orvelle_" + Hex(parties.unique);
    std::string m = "Date: " + MailDate(parties.time) + "\r\n";
    m += "From: Orvelle <" + sender + ">\r\n";
    m += "To: ";
    for (std::size_t i = 0; i < parties.recipients.size(); ++i)
        m += (i ? ",\r\n " : "") + ToUtf8(parties.recipients[i]);
    m += "\r\n";
    m += EncodedWordHeader("Subject", subject);
    // The id ends with the sender's text from its last '@' on; the time and the unique value in
    // front of it vary from mail to mail.
    m += "Message-ID: <orvelle." + std::to_string(parties.time) + "." + Hex(parties.unique) + sender.substr(sender.rfind('@')) +
         ">\r\n";
    // Tells mail servers and vacation responders that no person wrote it (RFC 3834).
    m += "Auto-Submitted: auto-generated\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    m += Part(boundary, "text/plain", text);
    m += Part(boundary, "text/html", html);
    // The boundary with a trailing "--" closes the multipart body after the second part.
    m += "--" + boundary + "--\r\n";
    return m;
}

}  // namespace

std::optional<AlarmMail> BuildAlarmMail(const AlarmMailFacts& facts, const MailParties& parties) {
    if (!PartiesValid(parties)) return std::nullopt;
    AlarmMail mail;
    mail.subject = AlarmMailSubject(facts.alarm, facts.entryName);
    const std::u16string message = TextOfAlarm(facts.alarm, facts.entryName).message;
    const std::u16string link = LinkOf(facts.address);
    mail.message = ComposeMessage(parties, mail.subject, TextBody(facts, message, link),
                                  HtmlBody(facts, mail.subject, message, link));
    return mail;
}

std::optional<AlarmMail> BuildTestMail(const MailParties& parties) {
    if (!PartiesValid(parties)) return std::nullopt;
    AlarmMail mail;
    mail.subject = u"Orvelle: Test-E-Mail";
    const std::u16string message =
        u"Diese Test-E-Mail kommt vom Orvelle-Abgleich: die E-Mail-Einstellungen stimmen, und Alarme kommen so bei "
        u"Ihnen an.";
    const std::u16string html = u"<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" +
                                EscapeHtml(mail.subject) + u"</title></head>\n<body>\n<p>" + EscapeHtml(message) +
                                u"</p>\n</body></html>\n";
    // The plain text gets a final newline, which Crlf turns into CRLF in the part.
    mail.message = ComposeMessage(parties, mail.subject, message + u"\n", html);
    return mail;
}

}  // namespace orvelle::check
