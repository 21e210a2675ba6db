#pragma once
// The reversible scrambling of the stored watch list and password.
#include "core/random_generator.h"

#include <string>
#include <string_view>

namespace orvelle::core {

// The stored form of the text, drawing the key and the noise from the generator. The Into forms
// replace out's contents and keep its capacity, so a store that scrambles into the same buffer
// at every save does not touch fresh memory again.
void ScrambleTextInto(std::u16string_view plain, RandomGenerator& random, std::u16string& out);
std::u16string ScrambleText(std::u16string_view plain, RandomGenerator& random);
// The text of a stored form. Never fails: a stored text of any length and any characters reads
// as some text (see the layout in scrambler.cpp for how malformed groups read). The Into form
// also says whether the stored text was well-formed (as IsWellFormedScrambledText), at no extra
// pass over a long value.
bool UnscrambleTextInto(std::u16string_view stored, std::u16string& out);
std::u16string UnscrambleText(std::u16string_view stored);
// Whether the stored text is exactly what ScrambleText writes: a length that is a multiple of
// four, hexadecimal digits only, and bytes that form well-formed UTF-8.
bool IsWellFormedScrambledText(std::u16string_view stored);
// The number in upper-case hexadecimal, padded on the left with "0" up to the width; never cut.
std::u16string HexPadded(unsigned long value, int width);

}  // namespace orvelle::core
