/*
 * Handles the text of an SMTP dialogue only. TakeSmtpReply cuts one reply at a time off the front
 * of a receive buffer. The EHLO reply it yields is searched by OffersExtension and
 * OffersAuthMechanism, both through Words and an ASCII-only case comparison. AuthPlainToken and
 * DotStuffed build the text that is sent.
 */
#include "check/smtp_protocol.h"

#include "check/mime_encoding.h"

#include <algorithm>

namespace orvelle::check {
namespace {

// Folds only A to Z, so bytes beyond ASCII must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (true) {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

SmtpReplyState TakeSmtpReply(std::string& buffer, SmtpReply& reply) {
    // The reply is built in "taken", so the buffer and the caller's reply stay untouched until a
    // whole reply has been read. On Incomplete, the caller appends more received data and calls
    // again.
    SmtpReply taken;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = buffer.find('\n', start);
        if (end == std::string::npos) return SmtpReplyState::Incomplete;
        std::string_view line = std::string_view(buffer).substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first digit must be 2 to 5, and a fourth character, if present, must be a blank or
        // "-".
        if (line.size() < 3 || line[0] < '2' || line[0] > '5' || line[1] < '0' || line[1] > '9' || line[2] < '0' ||
            line[2] > '9' || (line.size() > 3 && line[3] != ' ' && line[3] != '-'))
            return SmtpReplyState::Malformed;
        const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        if (!taken.lines.empty() && code != taken.code) return SmtpReplyState::Malformed;
        taken.code = code;
        // The text starts after the code and its separator. A bare "250" gives an empty line.
        taken.lines.emplace_back(line.size() > 4 ? line.substr(4) : std::string_view());
        start = end + 1;
        // "-" announces another line, while a blank or a bare code ends the reply.
        if (line.size() == 3 || line[3] == ' ') break;
    }
    // Removes only the bytes of this reply, so the start of a following reply stays in the buffer.
    buffer.erase(0, start);
    reply = std::move(taken);
    return SmtpReplyState::Complete;
}

std::string ReplyText(const SmtpReply& reply) {
    std::string text = std::to_string(reply.code);
    for (const auto& line : reply.lines)
        if (!line.empty()) text += " " + line;
    return text;
}

bool OffersExtension(const SmtpReply& ehlo, std::string_view keyword) {
    // The first line greets; the extensions follow, one per line.
    for (std::size_t i = 1; i < ehlo.lines.size(); ++i) {
        const auto words = Words(ehlo.lines[i]);
        if (!words.empty() && EqualIgnoringCase(words[0], keyword)) return true;
    }
    return false;
}

bool OffersAuthMechanism(const SmtpReply& ehlo, std::string_view mechanism) {
    for (std::size_t i = 1; i < ehlo.lines.size(); ++i) {
        const auto words = Words(ehlo.lines[i]);
        // Only lines whose first word is AUTH are searched; the mechanisms are the words after it.
        if (words.empty() || !EqualIgnoringCase(words[0], "AUTH")) continue;
        for (std::size_t k = 1; k < words.size(); ++k)
            if (EqualIgnoringCase(words[k], mechanism)) return true;
    }
    return false;
}

std::string AuthPlainToken(std::string_view user, std::string_view password) {
    std::string plain;
    plain += '\0';
    plain += user;
    plain += '\0';
    plain += password;
    std::string token = Base64(plain);
    // The password stays in memory no longer than needed.
    for (char& c : plain) static_cast<volatile char&>(c) = 0;
    return token;
}

std::string DotStuffed(std::string_view message) {
    std::string data;
    data.reserve(message.size() + message.size() / 64 + 8);
    bool lineStart = true;
    for (const char c : message) {
        // A dot at the start of a line is doubled. A bare LF also starts a new line.
        if (lineStart && c == '.') data += '.';
        data += c;
        lineStart = c == '\n';
    }
    // An unterminated last line gets a CRLF. An empty message gives only ".\r\n".
    if (!data.empty() && !lineStart) data += "\r\n";
    return data + ".\r\n";
}

}  // namespace orvelle::check
