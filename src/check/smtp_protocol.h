#pragma once
// The text of an SMTP dialogue, apart from the wire: reading the server's replies, what its EHLO
// offers, the login tokens and the dot-stuffed body of DATA.
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

struct SmtpReply {
    int code = 0;
    std::vector<std::string> lines;  // each line's text after the code and its separator
};

enum class SmtpReplyState { Incomplete, Complete, Malformed };

// Takes the first complete reply ("250-a" ... "250 z", each line ended by CRLF) off the front of
// the buffer. Malformed: a line without a three-digit code, or lines whose codes differ.
SmtpReplyState TakeSmtpReply(std::string& buffer, SmtpReply& reply);

// The reply on one line, for a message to the user: "535 5.7.8 Authentication failed".
std::string ReplyText(const SmtpReply& reply);

// Whether an EHLO reply names the extension (its first word, in any case), and whether its AUTH
// line offers the mechanism.
bool OffersExtension(const SmtpReply& ehlo, std::string_view keyword);
bool OffersAuthMechanism(const SmtpReply& ehlo, std::string_view mechanism);

// AUTH PLAIN's initial response: base64 of "\0user\0password" (RFC 4616), both UTF-8.
std::string AuthPlainToken(std::string_view user, std::string_view password);

// The message as DATA sends it: a line that starts with "." gets a second one, the last line is
// ended, and ".\r\n" closes it (RFC 5321 4.5.2).
std::string DotStuffed(std::string_view message);

}  // namespace orvelle::check
