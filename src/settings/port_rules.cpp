#include "settings/port_rules.h"

#include <cstdint>

namespace orvelle::settings {
namespace {

// A whole number of any size as sign and decimal digits without leading zeros ("0" for zero).
struct WholeNumberText {
    bool negative = false;
    std::wstring digits = L"0";
};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

void IncrementDecimal(std::wstring& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != L'9') {
            ++*it;
            return;
        }
        *it = L'0';
    }
    digits.insert(digits.begin(), L'1');
}

// The number the text begins with, rounded half to even, kept as text so that no size of
// pasted or stored number can overflow.
WholeNumberText ReadLeadingWholeNumber(const std::wstring& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == L' ' || text[at] == L'\t')) ++at;
    WholeNumberText number;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) number.negative = text[at++] == L'-';

    std::wstring digits;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        if (!digits.empty() || text[at] != L'0') digits.push_back(text[at]);
    if (digits.empty()) digits = L"0";

    if (at < text.size() && text[at] == L'.') {
        ++at;
        const wchar_t firstFraction = at < text.size() && IsDigit(text[at]) ? text[at++] : L'0';
        bool restNonZero = false;
        for (; at < text.size() && IsDigit(text[at]); ++at) restNonZero |= text[at] != L'0';
        const bool odd = (digits.back() - L'0') % 2 != 0;
        if (firstFraction > L'5' || (firstFraction == L'5' && (restNonZero || odd)))
            IncrementDecimal(digits);
    }
    number.digits = digits;
    if (number.digits == L"0") number.negative = false;
    return number;
}

}  // namespace

int RangeOrDefault(int value, int minimum, int maximum, int fallback) {
    return minimum <= value && value <= maximum ? value : fallback;
}

std::optional<int> ReadWholeNumber(const std::wstring& text) {
    const WholeNumberText number = ReadLeadingWholeNumber(text);
    if (number.digits.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const wchar_t digit : number.digits) magnitude = magnitude * 10 + (digit - L'0');
    const std::int64_t value = number.negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::wstring ValidatedPortText(const std::wstring& fieldText) {
    const std::optional<int> number = ReadWholeNumber(fieldText);
    // A number beyond 32 bits is as far outside the port range as any other.
    const int port = number ? RangeOrDefault(*number, kLowestPort, kHighestPort, kFallbackPort)
                            : kFallbackPort;
    return std::to_wstring(port);
}

std::wstring StoredPortDisplayText(const std::wstring& storedText) {
    const WholeNumberText number = ReadLeadingWholeNumber(storedText);
    return (number.negative ? L"-" : L"") + number.digits;
}

bool PassesPortKeyFilter(wchar_t character) {
    return IsDigit(character) || character == L'\b';
}

}  // namespace orvelle::settings
