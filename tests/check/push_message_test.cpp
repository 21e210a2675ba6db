/*
 * Checks the request ComposePush builds for a push message in plain-text or JSON form: its UTF-8
 * body and its header lines.
 */
#include "check/push_message.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// A non-ASCII title goes into the Title header as a UTF-8 Base64 encoded-word, while a plain ASCII
// title goes in unchanged.
TEST(PushMessageTest, TextFormCarriesTheTitleInAHeader) {
    const PushRequest request = ComposePush(PushFormat::Text, u"Seite geändert", u"Preise: 12 Zeichen geändert");
    EXPECT_EQ(request.body, "Preise: 12 Zeichen ge\xC3\xA4ndert");
    EXPECT_EQ(request.headers,
              u"Content-Type: text/plain; charset=utf-8\r\nTitle: =?UTF-8?B?U2VpdGUgZ2XDpG5kZXJ0?=\r\n");
    EXPECT_EQ(ComposePush(PushFormat::Text, u"Preise", u"x").headers,
              u"Content-Type: text/plain; charset=utf-8\r\nTitle: Preise\r\n");
}

TEST(PushMessageTest, ATitleNeverEndsItsHeaderLine) {
    // CR, LF, TAB and DEL each become a space, so no title can start a header of its own.
    EXPECT_EQ(TitleHeaderValue(u"Preise\r\nX-Evil: 1"), u"Preise  X-Evil: 1");
    EXPECT_EQ(TitleHeaderValue(u"a\tb\x7F"), u"a b ");
}

TEST(PushMessageTest, JsonFormEscapesWhatJsonMust) {
    // The quote, backslash, newline and control characters are escaped, while typographic quotes
    // stay raw UTF-8.
    const PushRequest request = ComposePush(PushFormat::Json, u"„Preise“", u"a\"b\\c\nd\x01");
    EXPECT_EQ(request.body, "{\"title\":\"\xE2\x80\x9EPreise\xE2\x80\x9C\",\"message\":\"a\\\"b\\\\c\\nd\\u0001\"}");
    EXPECT_EQ(request.headers, u"Content-Type: application/json; charset=utf-8\r\n");
}

}  // namespace
}  // namespace orvelle::check
