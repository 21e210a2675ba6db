#include "core/port_rules.h"

#include <cstdint>
#include <string>

namespace orvelle::core {
namespace {

// A whole number of any size as sign and decimal digits without leading zeros ("0" for zero).
struct WholeNumberText {
    bool negative = false;
    std::u16string digits = u"0";
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

void IncrementDecimal(std::u16string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != u'9') {
            ++*it;
            return;
        }
        *it = u'0';
    }
    digits.insert(digits.begin(), u'1');
}

// The number the text begins with, rounded half to even, kept as text so that no size of
// pasted or stored number can overflow.
WholeNumberText ReadLeadingWholeNumber(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    WholeNumberText number;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) number.negative = text[at++] == u'-';

    std::u16string digits;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        if (!digits.empty() || text[at] != u'0') digits.push_back(text[at]);
    if (digits.empty()) digits.push_back(u'0');  // not "= u\"0\"": GCC 12 warns of a false overlap

    if (at < text.size() && text[at] == u'.') {
        ++at;
        const char16_t firstFraction = at < text.size() && IsDigit(text[at]) ? text[at++] : u'0';
        bool restNonZero = false;
        for (; at < text.size() && IsDigit(text[at]); ++at) restNonZero |= text[at] != u'0';
        const bool odd = (digits.back() - u'0') % 2 != 0;
        if (firstFraction > u'5' || (firstFraction == u'5' && (restNonZero || odd)))
            IncrementDecimal(digits);
    }
    number.digits = digits;
    if (number.digits == u"0") number.negative = false;
    return number;
}

}  // namespace

int RangeOrDefault(int value, int minimum, int maximum, int fallback) {
    return minimum <= value && value <= maximum ? value : fallback;
}

std::optional<int> ReadWholeNumber(std::u16string_view text) {
    const WholeNumberText number = ReadLeadingWholeNumber(text);
    if (number.digits.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char16_t digit : number.digits) magnitude = magnitude * 10 + (digit - u'0');
    const std::int64_t value = number.negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::u16string ValidatedPortText(std::u16string_view fieldText) {
    const std::optional<int> number = ReadWholeNumber(fieldText);
    // A number beyond 32 bits is as far outside the port range as any other.
    const int port = number ? RangeOrDefault(*number, kLowestPort, kHighestPort, kFallbackPort)
                            : kFallbackPort;
    const std::string digits = std::to_string(port);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string StoredPortDisplayText(std::u16string_view storedText) {
    const WholeNumberText number = ReadLeadingWholeNumber(storedText);
    return (number.negative ? u"-" : u"") + number.digits;
}

bool PassesPortKeyFilter(char16_t character) {
    return IsDigit(character) || character == u'\b';
}

}  // namespace orvelle::core
