/*
 * Checks how user-typed addresses are classified and normalized. ParseWebAddress sorts text into
 * web, ftp or anything else, with a URL and a lower-cased host. PercentEncodeUrl escapes what a
 * URL cannot hold literally, WithoutFragment cuts at "#", and Fnv1aHex names the per-page folders.
 */
#include "check/web_address.h"

#include "check/fnv1a_hex.h"
#include "check_test_text.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

TEST(WebAddressTest, WebAndFtpAddressesAndEverythingElse) {
    struct Case {
        const char16_t* address;
        AddressKind kind;
        const char16_t* url;
        const char16_t* host;
    } cases[] = {
        {u"http://example.org/a", AddressKind::Web, u"http://example.org/a", u"example.org"},
        {u"HTTPS://User:pw@Example.ORG:8443/x?y#z", AddressKind::Web, u"HTTPS://User:pw@Example.ORG:8443/x?y#z", u"example.org"},
        {u"  www.example.org/seite  ", AddressKind::Web, u"http://www.example.org/seite", u"www.example.org"},
        {u"example.org:8080/seite", AddressKind::Web, u"http://example.org:8080/seite", u"example.org"},
        {u"127.0.0.1:8000", AddressKind::Web, u"http://127.0.0.1:8000", u"127.0.0.1"},
        {u"http://[::1]:8080/", AddressKind::Web, u"http://[::1]:8080/", u"[::1]"},
        {u"ftp://ftp.example.net/pub", AddressKind::Ftp, u"ftp://ftp.example.net/pub", u"ftp.example.net"},
        {u"", AddressKind::NotWeb, u"", u""},
        {u"http://", AddressKind::NotWeb, u"", u""},
        {u"file:///C:/Windows/win.ini", AddressKind::NotWeb, u"", u""},
        {u"C:\\Windows\\notepad.exe", AddressKind::NotWeb, u"", u""},
        {u"\\\\server\\share\\x.exe", AddressKind::NotWeb, u"", u""},
        {u"/etc/passwd", AddressKind::NotWeb, u"", u""},
        {u"mailto:a@example.org", AddressKind::NotWeb, u"", u""},
        {u"javascript:alert(1)", AddressKind::NotWeb, u"", u""},
    };
    for (const Case& c : cases) {
        const WebAddress address = ParseWebAddress(c.address);
        EXPECT_EQ(address.kind, c.kind) << Printable(c.address);
        EXPECT_EQ(address.url, c.url) << Printable(c.address);
        EXPECT_EQ(address.host, c.host) << Printable(c.address);
    }
}

// Valid "%XX" escapes stay. A "%" not followed by two hex digits becomes "%25", so "%4" at the end
// and both signs of "%USERPROFILE%" are escaped. Control characters and non-ASCII path characters
// go out as escaped UTF-8 bytes, four bytes for an emoji.
TEST(WebAddressTest, PercentEncodesWhatAUrlMayNotHoldAsItIs) {
    struct Case {
        const char16_t* url;
        const char16_t* encoded;
    } cases[] = {
        {u"http://e.org/a b", u"http://e.org/a%20b"},
        {u"http://e.org/\"<>^`{|}", u"http://e.org/%22%3C%3E%5E%60%7B%7C%7D"},
        {u"http://e.org/%41%zz%4", u"http://e.org/%41%25zz%254"},
        {u"http://e.org/x%", u"http://e.org/x%25"},
        {u"http://e.org/\x01\x7F", u"http://e.org/%01%7F"},
        {u"http://e.org/%USERPROFILE%", u"http://e.org/%25USERPROFILE%25"},
        {u"http://e.org/käse?ß=1", u"http://e.org/k%C3%A4se?%C3%9F=1"},
        {u"http://e.org/\U0001F600", u"http://e.org/%F0%9F%98%80"},
        {u"http://bücher.example/ä", u"http://bücher.example/%C3%A4"},  // the host keeps its letters
        {u"http://e.org/a-b_c.d~e/f?g=h&i#j", u"http://e.org/a-b_c.d~e/f?g=h&i#j"},
    };
    // The last row shows that unreserved characters and URL delimiters such as "?", "&" and "#"
    // pass through unchanged.
    for (const Case& c : cases) EXPECT_EQ(PercentEncodeUrl(c.url), c.encoded) << Printable(c.url);
    EXPECT_EQ(WithoutFragment(u"http://e.org/a?b#c"), u"http://e.org/a?b");
}

// Folder names are these hashes, so any change to the hash or to the UTF-8 conversion would change
// every folder name. The last check shows that "ä" is hashed as its own UTF-8 bytes, not folded to
// "a".
TEST(WebAddressTest, FolderNamesAreFnv1aOfTheUtf8Address) {
    EXPECT_EQ(Fnv1aHex(u""), u"cbf29ce484222325");
    EXPECT_EQ(Fnv1aHex(u"a"), u"af63dc4c8601ec8c");
    EXPECT_EQ(Fnv1aHex(u"foobar"), u"85944171f73967e8");
    EXPECT_NE(Fnv1aHex(u"http://e.org/ä"), Fnv1aHex(u"http://e.org/a"));
}

}  // namespace
}  // namespace orvelle::check
