// The address parser on any text: what it accepts is a request a server can be asked, and it
// reads its own result back unchanged.
#include "check/url_parts.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <cstdint>
#include <string>

using namespace orvelle;

namespace {

// Stands in for the platform's conversion: ASCII out, or a refusal.
std::optional<std::u16string> FakeIdn(std::u16string_view host) {
    if (host.size() % 3 == 0) return std::nullopt;
    return u"xn--" + std::u16string(host.size(), u'a');
}

bool IsHostCharacter(char16_t c) {
    return c > 0x20 && c < 0x7F && std::u16string_view(u"#%/:<>?@[\\]^|").find(c) == std::u16string_view::npos &&
           !(c >= u'A' && c <= u'Z');
}

std::u16string Decimal(unsigned value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const check::ParsedUrl parsed = check::ParseHttpUrl(fuzz::ExactText(units), FakeIdn);
    if (!parsed.parts) {
        FUZZ_CHECK(!parsed.error.empty());
        return 0;
    }
    const check::UrlParts& parts = *parsed.parts;
    FUZZ_CHECK(parsed.error.empty());
    FUZZ_CHECK(parts.port >= 1 && parts.port <= 65535);
    FUZZ_CHECK(!parts.host.empty());
    if (parts.host.front() == u'[') {
        FUZZ_CHECK(parts.host.back() == u']');
        FUZZ_CHECK(parts.host.find_first_not_of(u"[]0123456789abcdef:.") == std::u16string::npos);
    } else {
        for (char16_t c : parts.host) FUZZ_CHECK(IsHostCharacter(c));
    }
    FUZZ_CHECK(!parts.target.empty() && parts.target.front() == u'/');
    for (char16_t c : parts.target) FUZZ_CHECK(c > 0x20 && c < 0x7F && c != u'#');

    // Written out again, the address reads as the same parts.
    const std::u16string again = (parts.secure ? u"https://" : u"http://") + parts.host + u":" + Decimal(parts.port) + parts.target;
    const check::ParsedUrl reread = check::ParseHttpUrl(fuzz::ExactText(again), FakeIdn);
    FUZZ_CHECK(reread.parts.has_value());
    FUZZ_CHECK(reread.parts->secure == parts.secure && reread.parts->host == parts.host &&
               reread.parts->port == parts.port && reread.parts->target == parts.target);
    return 0;
}
