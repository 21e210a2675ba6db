#pragma once
// The reversible scrambling of the stored watch list and password.
#include <string>

namespace orvelle::settings {

std::wstring ScrambleText(const std::wstring& plain);
std::wstring UnscrambleText(const std::wstring& stored);
// The number in upper-case hexadecimal, padded on the left with "0" up to the width; never cut.
std::wstring HexPadded(unsigned long value, int width);

}  // namespace orvelle::settings
