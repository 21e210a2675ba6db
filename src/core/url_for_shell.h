#pragma once
// An address on its way to the browser. The shell, or a registered command that runs through
// cmd, builds a command line from it and may expand %NAME% in it: a quotation mark would end the
// argument and let the rest become arguments of its own, and %USERNAME% would be filled in.
// Percent-encoding every character that may not stand in a URL as it is keeps the address one
// argument with its meaning unchanged.
#include <string>
#include <string_view>

namespace orvelle::core {

// Blanks, control characters, '"', '<', '>', '^', '`', '{', '|', '}' and a '%' that is not
// followed by two hex digits become %XX (upper-case hex); everything else, characters beyond
// ASCII included, stays as it is.
//
// No %NAME% can be read out of the result: every '%' in it opens an escape "%HH", so the text
// between two '%' begins with two hex digits ("%ABC%" would still name the variable ABC). Where
// another '%' follows later, the letters, digits and "-._~" right after an escape are escaped
// too (which a URL reads as the same characters), so the text between two '%' is two hex digits
// alone or two hex digits and a delimiter of the URL (":", "/", "?", "&", ...). Only a variable
// whose name is two hex digits, or two hex digits and such a delimiter, could still be filled in.
std::u16string PercentEncodeForShell(std::u16string_view address);

}  // namespace orvelle::core
