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
        {u"http://e.org/%USERNAME%", u"http://e.org/%25USERNAME%25"},
        {u"http://e.org/%41%a0%4", u"http://e.org/%41%a0%254"},
        {u"http://e.org/%4g%", u"http://e.org/%254g%25"},
        {u"http://e.org/<>^`{|}", u"http://e.org/%3C%3E%5E%60%7B%7C%7D"},
        {u"http://e.org/\t\r\n\x01\x7F", u"http://e.org/%09%0D%0A%01%7F"},
        {u"http://bücher.example/straße ü", u"http://bücher.example/straße%20ü"},
        {u"http://e.org/'~!$()*+,;=@[]", u"http://e.org/'~!$()*+,;=@[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncodeForShell(c.address), c.encoded) << testing::Shown(c.address);
}

}  // namespace
}  // namespace orvelle::core
