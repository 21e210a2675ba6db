#include "check/mail_address.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(MailAddressTest, OnlyAPlainAddressPasses) {
    const std::pair<std::u16string_view, bool> cases[] = {
        {u"alarm@example.org", true},
        {u"vorname.name+orvelle@mail.example.de", true},
        {u"a.b+alarm@mail.example.co.uk", true},
        {u"anna@localhost", false},
        {u"anna@exa mple.org", false},
        {u"anna@-example.org", false},
        {u".anna@example.org", false},
        {u"an..na@example.org", false},
        {u"", false},
        {u"ohne-at.example.org", false},
        {u"@example.org", false},
        {u"name@", false},
        {u"zwei@at@example.org", false},
        {u"name@example..org", false},
        {u"name@.example.org", false},
        {u"mit blank@example.org", false},
        {u"a@example.org\r\nRCPT TO:<fremd@example.org>", false},
        {u"a@example.org\nBcc: fremd@example.org", false},
        {u"<a@example.org>", false},
        {u"a@example.org,b@example.org", false},
        {u"jürgen@example.org", false},  // no SMTPUTF8
        {u"anna@bücher.example", false},
        {u"a@example.org\u2028", false},
    };
    for (const auto& [address, valid] : cases) EXPECT_EQ(IsMailAddress(address), valid) << Printable(address);
    EXPECT_FALSE(IsMailAddress(std::u16string(250, u'a') + u"@x.de"));
}

TEST(MailAddressTest, ListsSplitAtCommasAndSemicolons) {
    EXPECT_EQ(SplitMailAddresses(u" a@x.de, b@y.de;c@z.de ;; ,"),
              (std::vector<std::u16string>{u"a@x.de", u"b@y.de", u"c@z.de"}));
    EXPECT_TRUE(SplitMailAddresses(u" ; , ").empty());
}

}  // namespace
}  // namespace orvelle::check
