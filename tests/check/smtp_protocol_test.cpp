/*
 * Tests the SMTP helpers. TakeSmtpReply cuts one reply at a time from the front of a receive
 * buffer. Other helpers read the extensions and AUTH mechanisms an EHLO reply offers, join a reply
 * into one line, build the AUTH PLAIN token and dot-stuff message data.
 */
#include "check/smtp_protocol.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// A complete reply is removed from the buffer and the rest is left for the next call. Continuation
// lines end at the first line with a blank after the code, and a bare LF also ends a line. An
// incomplete or malformed reply leaves the buffer untouched and the code at 0. Malformed cases are
// a changed code mid-reply, a non-numeric start, four digits, and 650.
TEST(SmtpProtocolTest, TakesOneReplyAtATime) {
    const struct {
        std::string buffer;
        SmtpReplyState state;
        int code;
        std::vector<std::string> lines;
        std::string rest;
    } cases[] = {
        {"220 mail.example.org ESMTP\r\n", SmtpReplyState::Complete, 220, {"mail.example.org ESMTP"}, ""},
        {"250-mail\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN\r\n354 x\r\n", SmtpReplyState::Complete, 250,
         {"mail", "STARTTLS", "AUTH PLAIN LOGIN"}, "354 x\r\n"},
        {"250\r\n", SmtpReplyState::Complete, 250, {""}, ""},
        {"250 ok\n", SmtpReplyState::Complete, 250, {"ok"}, ""},
        {"250-mail\r\n250 ST", SmtpReplyState::Incomplete, 0, {}, "250-mail\r\n250 ST"},
        {"", SmtpReplyState::Incomplete, 0, {}, ""},
        {"250-mail\r\n251 x\r\n", SmtpReplyState::Malformed, 0, {}, "250-mail\r\n251 x\r\n"},
        {"HTTP/1.1 400\r\n", SmtpReplyState::Malformed, 0, {}, "HTTP/1.1 400\r\n"},
        {"2500 x\r\n", SmtpReplyState::Malformed, 0, {}, "2500 x\r\n"},
        {"650 x\r\n", SmtpReplyState::Malformed, 0, {}, "650 x\r\n"},
    };
    for (const auto& c : cases) {
        std::string buffer = c.buffer;
        SmtpReply reply;
        EXPECT_EQ(TakeSmtpReply(buffer, reply), c.state) << c.buffer;
        EXPECT_EQ(reply.code, c.code) << c.buffer;
        EXPECT_EQ(reply.lines, c.lines) << c.buffer;
        EXPECT_EQ(buffer, c.rest) << c.buffer;
    }
}

TEST(SmtpProtocolTest, ReadsWhatEhloOffers) {
    // AUTH mechanisms are separated by any run of blanks, and extensions match without regard to
    // case.
    const SmtpReply ehlo{250, {"mail.example.org Hallo", "starttls", "AUTH LOGIN  plain", "SIZE 1000"}};
    EXPECT_TRUE(OffersExtension(ehlo, "STARTTLS"));
    EXPECT_FALSE(OffersExtension(ehlo, "mail.example.org")) << "the greeting line is no extension";
    EXPECT_TRUE(OffersAuthMechanism(ehlo, "PLAIN"));
    EXPECT_TRUE(OffersAuthMechanism(ehlo, "LOGIN"));
    EXPECT_FALSE(OffersAuthMechanism(ehlo, "CRAM-MD5"));
    // The "AUTH=" form is not read as offering PLAIN.
    EXPECT_FALSE(OffersAuthMechanism(SmtpReply{250, {"x", "AUTH=PLAIN"}}, "PLAIN"));
    // Code and lines are joined with single spaces.
    EXPECT_EQ(ReplyText(SmtpReply{535, {"5.7.8 Authentication", "failed"}}), "535 5.7.8 Authentication failed");
}

TEST(SmtpProtocolTest, LoginTokenAndDotStuffing) {
    // The token is compared with a fixed Base64 string.
    EXPECT_EQ(AuthPlainToken("tim", "tanstaaftanstaaf"), "AHRpbQB0YW5zdGFhZnRhbnN0YWFm");
    // A line starting with a dot gets one more dot, while a trailing dot is left alone. Text
    // without a final line end gets one. Each result ends in the ".\r\n" terminator, which is all
    // an empty message yields.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n.\r\n"},
        {".a\r\n..b\r\nc.\r\n.\r\n", "..a\r\n...b\r\nc.\r\n..\r\n.\r\n"},
        {"ohne Ende", "ohne Ende\r\n.\r\n"},
        {"", ".\r\n"},
    };
    for (const auto& [message, data] : cases) EXPECT_EQ(DotStuffed(message), data) << message;
}

}  // namespace
}  // namespace orvelle::check
