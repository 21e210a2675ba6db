/*
 * Puts a dot before each digit that leaves a multiple of three digits after it: in "1234567",
 * before indexes 1 and 4.
 */
#include "check/german_number.h"

namespace orvelle::check {

std::u16string GroupedNumber(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::u16string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += u'.';
        text += static_cast<char16_t>(digits[i]);
    }
    return text;
}

}  // namespace orvelle::check
