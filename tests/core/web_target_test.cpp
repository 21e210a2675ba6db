#include "core/web_target.h"

#include "test_printing.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvelle::core {
namespace {

// A colon after the first slash is not taken as a scheme or port ("seite/a:b" passes). The scheme
// must match exactly, so "httpx" is refused rather than read as http. A colon followed by a slash
// or by non-digits refuses the address.
TEST(WebTargetTest, OnlyWebAddressesReachTheShell) {
    struct Case { const char16_t* address; std::optional<std::u16string> target; } cases[] = {
        {u"http://example.org/", u"http://example.org/"},
        {u"HTTPS://Example.org/a", u"HTTPS://Example.org/a"},
        {u"ftp://files.example/x", u"ftp://files.example/x"},
        // Without a scheme: a web address, "http://" in front; a colon before a port only.
        {u"www.example.org", u"http://www.example.org"},
        {u"example.org:8080/seite", u"http://example.org:8080/seite"},
        {u"example.org:8080", u"http://example.org:8080"},
        {u"seite/a:b", u"http://seite/a:b"},
        // Everything the shell would start or open instead.
        {u"", std::nullopt},
        {u"C:\\Windows\\system32\\calc.exe", std::nullopt},
        {u"c:/x", std::nullopt},
        {u"\\\\server\\share\\x.exe", std::nullopt},
        {u"\\Windows\\notepad.exe", std::nullopt},
        {u"file:///C:/x.exe", std::nullopt},
        {u"mailto:a@b.de", std::nullopt},
        {u"javascript:alert(1)", std::nullopt},
        {u"example.org:/x", std::nullopt},
        {u"example.org:80a", std::nullopt},
        {u"httpx://e.org", std::nullopt},
    };
    // Shown puts the address into the failure message, so a failing case can be told apart inside
    // the loop.
    for (const auto& c : cases) EXPECT_EQ(WebTargetFor(c.address), c.target) << testing::Shown(c.address);
}

}  // namespace
}  // namespace orvelle::core
