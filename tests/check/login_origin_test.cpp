#include "check/login_origin.h"

#include <gtest/gtest.h>

namespace orvelle::check {
namespace {

UrlParts Parts(const char16_t* url) { return *ParseHttpUrl(url, {}).parts; }

TEST(LoginOriginTest, ALoginBelongsToTheSchemeHostAndPortItWasWrittenWith) {
    const UrlParts written = Parts(u"http://nutzer:geheim@127.0.30.1:8080/a");
    struct Case { const char16_t* asking; bool belongs; } cases[] = {
        {u"http://127.0.30.1:8080/b?c", true},
        {u"HTTP://127.0.30.1:8080/", true},
        {u"http://127.0.30.2:8080/a", false},   // another host
        {u"http://127.0.30.1:8081/a", false},   // another port
        {u"https://127.0.30.1:8080/a", false},  // another scheme
        {u"http://127.0.30.1/a", false},        // the scheme's own port
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginBelongsTo(written, Parts(c.asking)), c.belongs) << static_cast<int>(c.belongs);
}

}  // namespace
}  // namespace orvelle::check
