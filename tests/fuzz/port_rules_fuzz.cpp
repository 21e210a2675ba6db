// The port rules on any text a proxy port field or the stored port may hold.
#include "core/port_rules.h"

#include "fuzz_check.h"
#include "fuzz_input.h"

#include <cstdint>
#include <string>

using namespace orvelle;

namespace {

// Decimal digits without a leading zero ("0" alone allowed), after an optional "-".
bool IsDecimal(std::u16string_view text) {
    if (!text.empty() && text[0] == u'-') text.remove_prefix(1);
    if (text.empty() || (text[0] == u'0' && text.size() > 1)) return false;
    return text.find_first_not_of(u"0123456789") == std::u16string_view::npos;
}

std::u16string Decimal(long long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const fuzz::ExactText text(units);

    // A port is always a whole number from 1 to 32767, or 8080.
    const std::u16string port = core::ValidatedPortText(text);
    FUZZ_CHECK(IsDecimal(port) && port[0] != u'-' && port.size() <= 5);
    const int portNumber = std::stoi(std::string(port.begin(), port.end()));
    FUZZ_CHECK((portNumber >= core::kLowestPort && portNumber <= core::kHighestPort) ||
               portNumber == core::kFallbackPort);
    FUZZ_CHECK(core::ValidatedPortText(fuzz::ExactText(port)) == port);

    // The stored port shows as the whole number it reads as, which validates to the same port.
    const std::u16string shown = core::StoredPortDisplayText(text);
    FUZZ_CHECK(IsDecimal(shown) && shown != u"-0");
    FUZZ_CHECK(core::ValidatedPortText(fuzz::ExactText(shown)) == port);

    // Within 32 bits the number has a value, and it is the one shown.
    const std::string shownDigits(shown.begin(), shown.end());
    const bool fits = shownDigits.size() <= 11 && std::stoll(shownDigits) >= INT32_MIN &&
                      std::stoll(shownDigits) <= INT32_MAX;
    const std::optional<int> number = core::ReadWholeNumber(text);
    FUZZ_CHECK(number.has_value() == fits);
    if (number) FUZZ_CHECK(Decimal(*number) == shown);
    return 0;
}
