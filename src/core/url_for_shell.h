#pragma once
// An address on its way to the browser. The shell builds a command line from it ("browser" "%1")
// and may expand %NAME% in it: a quotation mark would end the argument and let the rest become
// arguments of its own, and %USERNAME% would be filled in. Percent-encoding every character that
// may not stand in a URL as it is keeps the address one argument with its meaning unchanged.
#include <string>
#include <string_view>

namespace orvelle::core {

// Blanks, control characters, '"', '<', '>', '^', '`', '{', '|', '}' and a '%' that is not
// followed by two hex digits become %XX (upper-case hex); everything else, characters beyond
// ASCII included, stays as it is.
std::u16string PercentEncodeForShell(std::u16string_view address);

}  // namespace orvelle::core
