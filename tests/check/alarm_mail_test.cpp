/*
 * Tests the alarm and test mail builder by reading each message back with a small MIME reader that
 * splits CRLF lines, flags bare CR or LF, lines over 76 characters and 8-bit bytes, joins folded
 * headers, finds the multipart boundary and base64-decodes each part. The tests check the headers,
 * the text and HTML parts' content, and that the HTML has no scripts or loaded resources. They
 * also check that CR LF in names or addresses cannot add a header, that invalid addresses make the
 * builder return nothing, and MailDate's UTC formatting.
 */
#include "check/alarm_mail.h"

#include "check/change_html.h"
#include "check/mail_date.h"
#include "base64_text.h"
#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// A message read back: its header lines (folded ones joined) and its parts' decoded bodies.
struct ReadMessage {
    // A line starting with a space is appended to the header before it, leading space included.
    std::vector<std::string> headers;
    std::vector<std::pair<std::string, std::string>> parts;  // content type, decoded body
    // One line per fault found; an empty string means the message passed every check.
    std::string problems;

    // Returns the value after "Name: " of the first header starting with it, case-sensitive, so
    // "Date: x" gives "x"; a missing header gives an empty string.
    std::string Header(std::string_view name) const {
        for (const auto& header : headers)
            if (header.rfind(std::string(name) + ": ", 0) == 0) return header.substr(name.size() + 2);
        return "";
    }
};

ReadMessage Read(const std::string& message) {
    ReadMessage read;
    std::vector<std::string> lines;
    // Every line must end with CRLF; a trailing piece without one is reported and not kept.
    for (std::size_t start = 0; start < message.size();) {
        const std::size_t end = message.find("\r\n", start);
        if (end == std::string::npos) {
            read.problems += "the message does not end with CRLF\n";
            break;
        }
        const std::string line = message.substr(start, end - start);
        // Lines were split at CRLF, so any CR or LF still inside a line is a bare one.
        if (line.find_first_of("\r\n") != std::string::npos) read.problems += "a bare CR or LF: " + line + "\n";
        if (line.size() > 76) read.problems += "a line longer than 76: " + line + "\n";
        for (const char c : line)
            if (static_cast<unsigned char>(c) >= 0x80) read.problems += "an 8-bit byte: " + line + "\n";
        lines.push_back(line);
        start = end + 2;
    }
    std::size_t i = 0;
    // Headers end at the first empty line; i is left pointing at it.
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        if (lines[i][0] == ' ' && !read.headers.empty())
            read.headers.back() += lines[i];
        else
            read.headers.push_back(lines[i]);
    }
    const std::string type = read.Header("Content-Type");
    const std::size_t quote = type.find("boundary=\"");
    // The comma expression records the fault and then returns read.
    if (quote == std::string::npos) return read.problems += "no boundary\n", read;
    // The name starts 10 characters after the match, the length of boundary=", and ends at the
    // next quote; boundary="xyz" gives the delimiter "--xyz".
    const std::string boundary = "--" + type.substr(quote + 10, type.find('"', quote + 10) - quote - 10);
    std::string partType, body;
    bool inBody = false, inPart = false;
    // ++i skips the empty line after the headers; lines before the first delimiter are ignored
    // because no part is open yet.
    for (++i; i < lines.size(); ++i) {
        // Each delimiter closes the part before it; the closing "--" form opens no new part, so
        // later lines are ignored.
        if (lines[i] == boundary || lines[i] == boundary + "--") {
            if (inPart) read.parts.emplace_back(partType, FromBase64(body));
            inPart = lines[i] == boundary;
            inBody = false;
            partType.clear();
            body.clear();
        } else if (inPart && !inBody) {
            if (lines[i].empty()) inBody = true;
            if (lines[i].rfind("Content-Type: ", 0) == 0) partType = lines[i].substr(14);
        } else if (inBody) {
            // Body lines are joined without separators before FromBase64 decodes them.
            body += lines[i];
        }
    }
    return read;
}

// The tests expect the time to appear in Date and, with the 64-bit number in hex, in Message-ID.
const MailParties kParties{u"orvelle@example.org", {u"ich@example.org", u"du@example.de"}, 1797215740, 0x0123456789abcdef};

// Each case pairs facts with the expected subject and substrings for each part; the first checks
// that & is written as &amp; in the link and that the text marks removed and added words with [-
// -] and {+ +}.
TEST(AlarmMailTest, EachAlarmGivesAMessageWithItsSubjectAndBothParts) {
    const std::u16string changeHtml = ChangeHtml(DiffWords(u"Brot kostet 2 Euro", u"Brot kostet 3 Euro <script>"));
    const struct {
        AlarmMailFacts facts;
        const char16_t* subject;
        std::vector<std::string> inText;
        std::vector<std::string> inHtml;
    } cases[] = {
        {{{Alarm::Kind::Change, 0, 1234}, u"Preise", u"http://127.0.0.1/preise?a=1&b=2", changeHtml},
         u"Orvelle: „Preise“ hat sich geändert",
         {"„Preise“ hat sich geändert: 1.234 Zeichen neu oder entfernt.", "Eintrag: Preise\r\n",
          "Adresse: http://127.0.0.1/preise?a=1&b=2\r\n", "Größe der Änderung: 1.234 Zeichen",
          "Brot kostet [-2-] {+3+} Euro {+<script>+}", "Zur Seite: http://127.0.0.1/preise?a=1&b=2\r\n"},
         {ToUtf8(changeHtml.substr(0, changeHtml.find(u"\n"))), "<a href=\"http://127.0.0.1/preise?a=1&amp;b=2\">http://127.0.0.1/preise?a=1&amp;b=2</a>",
          "<strong>Preise</strong>", "1.234 Zeichen"}},
        {{{Alarm::Kind::Unreachable, 0}, u"<b>Shop</b>", u"shop.example.org/start", u""},
         u"Orvelle: „<b>Shop</b>“ ist nicht erreichbar",
         {"„<b>Shop</b>“ ist nicht erreichbar: drei Prüfungen", "Zur Seite: http://shop.example.org/start"},
         {"&lt;b&gt;Shop&lt;/b&gt;", "<a href=\"http://shop.example.org/start\">shop.example.org/start</a>"}},
        {{{Alarm::Kind::Unreachable, 0, 0, false, false, u"die Seite wurde nicht gefunden (HTTP-Status 404)", true}, u"Alt",
          u"http://127.0.0.1/alt", u""},
         u"Orvelle: „Alt“ ist nicht abrufbar",
         {"„Alt“ ist nicht abrufbar: drei Prüfungen nacheinander sind fehlgeschlagen, zuletzt: die Seite wurde nicht "
          "gefunden (HTTP-Status 404)."},
         {"zuletzt: die Seite wurde nicht gefunden (HTTP-Status 404)."}},
        {{{Alarm::Kind::ReachableAgain, 0}, u"Laufwerk", u"C:\\daten\\x.htm", u""},
         u"Orvelle: „Laufwerk“ ist wieder erreichbar",
         {"„Laufwerk“ ist wieder erreichbar.", "Adresse: C:\\daten\\x.htm"},
         {"Adresse: C:\\daten\\x.htm</p>"}},
    };
    for (const auto& c : cases) {
        const auto mail = BuildAlarmMail(c.facts, kParties);
        ASSERT_TRUE(mail);
        EXPECT_EQ(mail->subject, c.subject);
        const ReadMessage read = Read(mail->message);
        EXPECT_EQ(read.problems, "");
        EXPECT_EQ(read.Header("Date"), "Mon, 14 Dec 2026 02:35:40 +0000");
        EXPECT_EQ(read.Header("From"), "Orvelle <orvelle@example.org>");
        EXPECT_EQ(read.Header("To"), "ich@example.org, du@example.de");
        EXPECT_EQ(read.Header("Message-ID"), "<orvelle.1797215740.0123456789abcdef@example.org>");
        EXPECT_EQ(read.Header("MIME-Version"), "1.0");
        // The subject contains non-ASCII characters, so it must be a base64 encoded-word.
        EXPECT_EQ(read.Header("Subject").rfind("=?UTF-8?B?", 0), 0u);
        ASSERT_EQ(read.parts.size(), 2u) << mail->message;
        EXPECT_EQ(read.parts[0].first, "text/plain; charset=utf-8");
        EXPECT_EQ(read.parts[1].first, "text/html; charset=utf-8");
        const std::string& text = read.parts[0].second;
        const std::string& html = read.parts[1].second;
        for (const auto& piece : c.inText) EXPECT_NE(text.find(piece), std::string::npos) << piece << "\nin\n" << text;
        for (const auto& piece : c.inHtml) EXPECT_NE(html.find(piece), std::string::npos) << piece << "\nin\n" << html;
        // Nothing in the HTML runs or loads: the page's "<script>" is text, the only link is the page's.
        EXPECT_EQ(html.find("<script"), std::string::npos) << html;
        EXPECT_EQ(html.find("src="), std::string::npos) << html;
        EXPECT_EQ(html.find("<link"), std::string::npos) << html;
        // Only a change alarm speaks of the size of a change.
        if (c.facts.alarm.kind != Alarm::Kind::Change) {
            EXPECT_EQ(text.find("Änderung"), std::string::npos) << text;
        }
    }
}

TEST(AlarmMailTest, TheTestMailHasTheSameFormAndNeedsValidAddresses) {
    const auto mail = BuildTestMail(kParties);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject, u"Orvelle: Test-E-Mail");
    const ReadMessage read = Read(mail->message);
    EXPECT_EQ(read.problems, "");
    ASSERT_EQ(read.parts.size(), 2u);
    EXPECT_NE(read.parts[0].second.find("die E-Mail-Einstellungen stimmen"), std::string::npos) << read.parts[0].second;
    EXPECT_NE(read.parts[1].second.find("<p>Diese Test-E-Mail"), std::string::npos) << read.parts[1].second;
    // A sender without @ or an empty recipient list makes the builder return nothing.
    EXPECT_FALSE(BuildTestMail({u"kein-absender", {u"ich@example.org"}, 0, 1}));
    EXPECT_FALSE(BuildTestMail({u"orvelle@example.org", {}, 0, 1}));
}

TEST(AlarmMailTest, NoNameOrAddressBreaksAHeader) {
    // Name and address carry CRLF and a "Bcc:" line; the mail must still be built, with none of it
    // turning into a header.
    AlarmMailFacts facts{{Alarm::Kind::Unreachable, 0}, u"Böse\r\nBcc: fremd@example.net\r\n\r\nText", u"http://x/\r\nBcc: y", u""};
    const auto mail = BuildAlarmMail(facts, kParties);
    ASSERT_TRUE(mail);
    const ReadMessage read = Read(mail->message);
    EXPECT_EQ(read.problems, "");
    for (const auto& header : read.headers) EXPECT_NE(header.rfind("Bcc", 0), 0u) << header;
    EXPECT_EQ(read.parts.size(), 2u);

    // Each bad address is tried once as an extra recipient and once as the sender, and must be
    // rejected both times.
    const std::u16string bad[] = {u"a@example.org\r\nBcc: fremd@example.net", u"", u"ohne-at", u"a@b.de>, c@d.de"};
    for (const auto& address : bad) {
        MailParties parties = kParties;
        parties.recipients.push_back(address);
        EXPECT_FALSE(BuildAlarmMail(facts, parties)) << Printable(address);
        parties = kParties;
        parties.sender = address;
        EXPECT_FALSE(BuildAlarmMail(facts, parties)) << Printable(address);
    }
    MailParties nobody = kParties;
    nobody.recipients.clear();
    EXPECT_FALSE(BuildAlarmMail(facts, nobody));
}

TEST(AlarmMailTest, DatesInUtc) {
    // Seconds since the epoch paired with the expected header date; -1 checks a time just before
    // the epoch.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "Thu, 1 Jan 1970 00:00:00 +0000"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 +0000"},
        {1797215740, "Mon, 14 Dec 2026 02:35:40 +0000"},
        {4107542399, "Sun, 28 Feb 2100 23:59:59 +0000"},  // 2100 has no 29 February
        {4133980799, "Fri, 31 Dec 2100 23:59:59 +0000"},
        {-1, "Wed, 31 Dec 1969 23:59:59 +0000"},
    };
    for (const auto& [seconds, date] : cases) EXPECT_EQ(MailDate(seconds), date) << seconds;
}

}  // namespace
}  // namespace orvelle::check
