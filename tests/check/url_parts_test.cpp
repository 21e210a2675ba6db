/*
 * Checks ParseHttpUrl, which splits an http or https address into a secure flag, a lower-cased
 * host, a port, a login and a request target, or returns no parts and a German error text. Every
 * row is parsed with FakeIdn as the name converter, so the only non-ASCII host that can succeed is
 * the one it knows. The accepted rows pin how loosely written addresses are read: backslashes,
 * missing slashes, stray blanks, dot segments and percent escapes. The login rows pin how user and
 * password are separated and decoded, and the refused rows pin which fixed message each kind of
 * fault yields.
 */
#include "check/url_parts.h"

#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

// Stands in for the platform's IdnToAscii: knows one name, refuses the rest.
std::optional<std::u16string> FakeIdn(std::u16string_view host) {
    // Only this exact name converts, and any other input gets nullopt. Plain ASCII hosts such as
    // "h" still parse, so a nullopt from here must not fail them. The "b%C3%BCcher" row shows that
    // a percent-encoded host is decoded before it reaches this function. A non-ASCII name it does
    // not know, such as "unbekannt.bücher", must end as a bad host.
    if (host == u"bücher.example") return u"xn--bcher-kva.example";
    return std::nullopt;
}

// These messages are shared by several refused rows and compared for exact equality, so their
// wording, including the stated port range, is part of what is checked.
constexpr const char16_t* kBadPort = u"ungültiger Port in der Adresse (erlaubt sind 1 bis 65535)";
constexpr const char16_t* kBadHost = u"ungültiger Server-Name in der Adresse";

TEST(UrlPartsTest, AddressesAsBrowsersReadThem) {
    struct Case {
        const char16_t* url;
        bool secure;
        const char16_t* host;
        unsigned port;
        const char16_t* target;
    } cases[] = {
        {u"http://example.org", false, u"example.org", 80, u"/"},
        {u"https://Example.ORG/a/b?c=d#frag", true, u"example.org", 443, u"/a/b?c=d"},
        {u"http://h:8080?q=1", false, u"h", 8080, u"/?q=1"},
        {u"http://h?q=1#x", false, u"h", 80, u"/?q=1"},
        {u"HTTP://h:/x", false, u"h", 80, u"/x"},
        {u"http://h:0080/x", false, u"h", 80, u"/x"},
        {u"http://h:65535/", false, u"h", 65535, u"/"},
        {u"http://[::1]:8080/x", false, u"[::1]", 8080, u"/x"},
        {u"http://[2001:DB8::1]/", false, u"[2001:db8::1]", 80, u"/"},
        {u"http://[::ffff:127.0.0.1]:81", false, u"[::ffff:127.0.0.1]", 81, u"/"},
        {u"http://[1:2:3:4:5:6:7:8]/", false, u"[1:2:3:4:5:6:7:8]", 80, u"/"},
        {u"http://[1:2:3:4:5:6:1.2.3.4]/", false, u"[1:2:3:4:5:6:1.2.3.4]", 80, u"/"},
        {u"http://[1:2:3:4:5::1.2.3.4]/", false, u"[1:2:3:4:5::1.2.3.4]", 80, u"/"},
        {u"http:\\\\h\\a\\b", false, u"h", 80, u"/a/b"},
        {u"http:h/x", false, u"h", 80, u"/x"},
        {u"http:///x", false, u"x", 80, u"/"},
        {u"  http://h/a b\t\n  ", false, u"h", 80, u"/a%20b"},
        {u"http://h/a/./b/../c", false, u"h", 80, u"/a/c"},
        {u"http://h/a/%2E%2e/", false, u"h", 80, u"/"},
        {u"http://h/../../x", false, u"h", 80, u"/x"},
        {u"http://h/a/..", false, u"h", 80, u"/"},
        {u"http://h/a/b/..", false, u"h", 80, u"/a/"},
        {u"http://h/a/b/.", false, u"h", 80, u"/a/b/"},
        {u"http://h/a/b/..?x", false, u"h", 80, u"/a/?x"},
        {u"http://h/a/", false, u"h", 80, u"/a/"},
        {u"http://h/ä?ö", false, u"h", 80, u"/%C3%A4?%C3%B6"},
        {u"http://h/%41?x=%zz", false, u"h", 80, u"/%41?x=%zz"},
        {u"http://bücher.example/", false, u"xn--bcher-kva.example", 80, u"/"},
        {u"http://b%C3%BCcher.example/", false, u"xn--bcher-kva.example", 80, u"/"},
        {u"http://user:pass@h:81/x", false, u"h", 81, u"/x"},
        {u"http://a@b@h/", false, u"h", 80, u"/"},
    };
    // Each row is checked on all four parts, so an address that parses but puts a value in the
    // wrong part still fails.
    for (const Case& c : cases) {
        const ParsedUrl parsed = ParseHttpUrl(c.url, FakeIdn);
        // ASSERT ends the test at the first address that does not parse, before parts is
        // dereferenced below. The printed error shows which rule refused it.
        ASSERT_TRUE(parsed.parts) << Printable(c.url) << ": " << Printable(parsed.error);
        EXPECT_EQ(parsed.parts->secure, c.secure) << Printable(c.url);
        EXPECT_EQ(parsed.parts->host, c.host) << Printable(c.url);
        EXPECT_EQ(parsed.parts->port, c.port) << Printable(c.url);
        EXPECT_EQ(parsed.parts->target, c.target) << Printable(c.url);
    }
}

// The login is everything before the last "@". It is split at its first ":" into user and
// password, and each half is percent-decoded afterwards, so "%40" and a second ":" survive in the
// password. An absent login or password gives an empty string.
TEST(UrlPartsTest, LoginOfTheAddressIsKeptApart) {
    struct Case {
        const char16_t* url;
        const char16_t* user;
        const char16_t* password;
    } cases[] = {
        {u"http://h/", u"", u""},
        {u"http://user:pass@h/", u"user", u"pass"},
        {u"http://user@h/", u"user", u""},
        {u"http://us%20er:p%40ss:w@h/", u"us er", u"p@ss:w"},
        {u"http://a@b:c@h/", u"a@b", u"c"},
    };
    for (const Case& c : cases) {
        const ParsedUrl parsed = ParseHttpUrl(c.url, FakeIdn);
        ASSERT_TRUE(parsed.parts) << Printable(c.url);
        EXPECT_EQ(parsed.parts->user, c.user) << Printable(c.url);
        EXPECT_EQ(parsed.parts->password, c.password) << Printable(c.url);
    }
}

// Each row must return no parts and exactly this message. Ports outside 1 to 65535, a sign,
// trailing letters, or digits too long for any integer all give the port message, after a
// bracketed host too. Brackets must hold a well-formed IPv6 address: eight groups, or fewer with a
// single "::". An IPv4 tail may stand only in the last two groups, with parts up to 255. Only hex
// digits are allowed, and there is no zone suffix. Characters produced by percent-decoding, such
// as "%2F" and "%00", are host errors as well.
TEST(UrlPartsTest, RefusedAddressesSayWhy) {
    struct Case {
        const char16_t* url;
        const char16_t* error;
    } cases[] = {
        {u"http://h:0/x", kBadPort},
        {u"http://h:-1/x", kBadPort},
        {u"http://h:65536/", kBadPort},
        {u"http://h:99999999999999999999/", kBadPort},
        {u"http://h:80a/", kBadPort},
        {u"http://[::1]:0/", kBadPort},
        {u"http://:80/x", u"kein Server-Name in der Adresse"},
        {u"http://user@/x", u"kein Server-Name in der Adresse"},
        {u"ftp://h/", u"keine http- oder https-Adresse"},
        {u"h/x", u"keine http- oder https-Adresse"},
        {u"", u"keine http- oder https-Adresse"},
        {u"http://[::1/", kBadHost},
        {u"http://[::1::2]/", kBadHost},
        {u"http://[1:2:3:4:5:6:7:8:9]/", kBadHost},
        {u"http://[1:2:3:4:5:6:7]/", kBadHost},
        {u"http://[1:2:3:4::5:6:7:8]/", kBadHost},
        {u"http://[::1:2:3:4:5:6:7:8]/", kBadHost},
        {u"http://[1:2:3:4:5:6:7:1.2.3.4]/", kBadHost},
        {u"http://[::1%25eth0]/", kBadHost},
        {u"http://[::256.0.0.1]/", kBadHost},
        {u"http://[g::1]/", kBadHost},
        {u"http://h^x/", kBadHost},
        {u"http://h%2Fx/", kBadHost},
        {u"http://h%00/", kBadHost},
        {u"http://unbekannt.bücher/", kBadHost},
    };
    // EXPECT rather than ASSERT, so every wrongly accepted address in the table is reported in one
    // run.
    for (const Case& c : cases) {
        const ParsedUrl parsed = ParseHttpUrl(c.url, FakeIdn);
        EXPECT_FALSE(parsed.parts) << Printable(c.url);
        EXPECT_EQ(parsed.error, c.error) << Printable(c.url);
    }
}

}  // namespace
}  // namespace orvelle::check
