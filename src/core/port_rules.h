#pragma once
// The rules for the proxy port fields: how their text is read, which ports are kept, and which
// typed characters reach them.
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::core {

inline constexpr int kLowestPort = 1;
inline constexpr int kHighestPort = 32767;
inline constexpr int kFallbackPort = 8080;

// value when minimum <= value <= maximum, else fallback.
int RangeOrDefault(int value, int minimum, int maximum, int fallback);

// The number a text begins with, rounded to the nearest whole number with ties to the even one:
// blanks (spaces, tabs) before it are skipped, a sign is allowed, then decimal digits with an
// optional decimal point and fraction ("80.5" gives 80, "81.5" gives 82). Whatever follows
// is ignored (so "8e2" reads 8). A text that does not begin with a number reads 0. No value
// when the number lies beyond the 32-bit whole numbers.
std::optional<int> ReadWholeNumber(std::u16string_view text);

// The port a field's text stands for, as decimal text: 1..32767, anything else 8080.
std::u16string ValidatedPortText(std::u16string_view fieldText);

// What a port field shows for its stored text: the decimal text of the whole number the text
// begins with (read as ReadWholeNumber does, whatever its size), "0" when it begins with none.
std::u16string StoredPortDisplayText(std::u16string_view storedText);

// True for the characters a port field accepts as typed: the digits and Backspace.
bool PassesPortKeyFilter(char16_t character);

}  // namespace orvelle::core
