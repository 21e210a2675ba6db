#pragma once
// Whether a change is large enough for the alarm an entry asks for.
#include <cstddef>

namespace orvelle::check {

// changeSize: characters deleted and inserted; textLength: characters of the longer of the two
// compared texts. "jeglichen Änderungen": any change; "geringen Änderungen": at least 100
// characters or 2 % of the text; "großen Änderungen": at least 1,000 characters or 20 % of the
// text. No change never reaches a threshold. threshold is a position in the choice list.
bool ReachesThreshold(int threshold, std::size_t changeSize, std::size_t textLength);

}  // namespace orvelle::check
