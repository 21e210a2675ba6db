#include "core/url_for_shell.h"

#include "test_printing.h"

#include <gtest/gtest.h>

namespace orvelle::core {
namespace {

// What would end the shell's quoted argument or be expanded in it is percent-encoded; what a
// URL may hold as it is, and every escape already there, stays.
TEST(UrlForShellTest, EncodesWhatTheShellWouldReadAndKeepsTheRest) {
    struct Case { const char16_t* address; const char16_t* encoded; } cases[] = {
        {u"", u""},
        {u"http://example.org/a?b=c&d=e#f", u"http://example.org/a?b=c&d=e#f"},
        {u"http://e.org/\" /c calc", u"http://e.org/%22%20/c%20calc"},
        // No %NAME% survives: the text between two '%' is two hex digits, or two hex digits and
        // a delimiter; letters and digits after an escape are escaped where a '%' follows.
        {u"http://e.org/%USERNAME%", u"http://e.org/%25%55%53%45%52%4E%41%4D%45%25"},
        {u"http://e.org/?a=1&d=%ABC%", u"http://e.org/?a=1&d=%AB%43%25"},
        {u"http://e.org/%ABC%41", u"http://e.org/%AB%43%41"},
        {u"http://e.org/%41%a0%4", u"http://e.org/%41%a0%254"},
        {u"http://e.org/%4g%", u"http://e.org/%25%34%67%25"},
        {u"http://e.org/%C3%A4rger/x%20y", u"http://e.org/%C3%A4%72%67%65%72/x%20y"},
        {u"http://e.org/%C3%A4rger/x", u"http://e.org/%C3%A4rger/x"},  // no '%' after: no pair
        {u"http://e.org/a%20b:c%", u"http://e.org/a%20%62:c%25"},
        {u"http://e.org/<>^`{|}", u"http://e.org/%3C%3E%5E%60%7B%7C%7D"},
        {u"http://e.org/\t\r\n\x01\x7F", u"http://e.org/%09%0D%0A%01%7F"},
        {u"http://bücher.example/straße ü", u"http://bücher.example/straße%20ü"},
        {u"http://e.org/'~!$()*+,;=@[]", u"http://e.org/'~!$()*+,;=@[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncodeForShell(c.address), c.encoded) << testing::Shown(c.address);
}

}  // namespace
}  // namespace orvelle::core
