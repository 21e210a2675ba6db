#pragma once
// The e-mail an alarm sends: one message per alarm, so that its subject names the entry and the
// event ("Orvelle: „Preise“ hat sich geändert") and a mailbox can sort, filter and delete the
// alarms of each page on their own. The message is complete RFC 5322/MIME text with CRLF line
// ends, 7-bit throughout (encoded-word subject, base64 bodies); the SMTP layer only dot-stuffs it.
#include "check/page_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::check {

struct AlarmMailFacts {
    Alarm alarm;                // its kind, and for a change its size and whether the page was cut
    std::u16string entryName;
    std::u16string address;     // the entry's address as the list holds it
    std::u16string changeHtml;  // a change: ChangeHtml's fragment (ChangeRecord::html); else empty
};

struct MailParties {
    std::u16string sender;                   // From and the envelope's sender
    std::vector<std::u16string> recipients;  // To, one or more
    std::int64_t time = 0;                   // seconds since 1970 (UTC): the Date header
    std::uint64_t unique = 0;                // random per message: Message-ID and MIME boundary
};

struct AlarmMail {
    std::u16string subject;  // as the reader sees it (the header holds it encoded)
    std::string message;     // the whole message, headers and body
};

// "Orvelle: „<Name>“ hat sich geändert" / "... ist nicht erreichbar" (or "nicht abrufbar", when the
// server answered with an error) / "... ist wieder erreichbar".
std::u16string AlarmMailSubject(const Alarm& alarm, std::u16string_view entryName);

// Nothing when the sender or a recipient is no mail address (IsMailAddress) or none is given.
std::optional<AlarmMail> BuildAlarmMail(const AlarmMailFacts& facts, const MailParties& parties);
// What "Test-E-Mail senden" sends: the same form, saying that the settings work.
std::optional<AlarmMail> BuildTestMail(const MailParties& parties);

}  // namespace orvelle::check
