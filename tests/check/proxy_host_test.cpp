/*
 * Checks that the host is cut out of whatever a user typed into the proxy name field.
 */
#include "check/proxy_host.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// Blanks, scheme, credentials, port and path are stripped. A bracketed IPv6 host keeps its
// brackets, while an unclosed bracket or a missing host gives an empty string.
TEST(ProxyHostTest, TheNameFieldGivesItsHostOnly) {
    struct Case {
        const char16_t* name;
        const char16_t* host;
    } cases[] = {
        {u"proxy.example", u"proxy.example"},
        {u"  proxy.example\t", u"proxy.example"},
        {u"proxy.example:3128", u"proxy.example"},
        {u"http://proxy.example:3128/", u"proxy.example"},
        {u"user:pw@proxy.example:3128", u"proxy.example"},
        {u"127.0.0.1:8080", u"127.0.0.1"},
        {u"[::1]:3128", u"[::1]"},
        {u"[::1", u""},
        {u"", u""},
        {u":3128", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProxyHostOfName(c.name), c.host) << Printable(c.name);
}

}  // namespace
}  // namespace orvelle::check
