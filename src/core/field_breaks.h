#pragma once
// TAB separates the fields of a stored record and CR the records: neither may enter a name or an
// address, or the record splits when the list is read back. LF is kept out as well, since a
// line break in a one-line name or address is never meant.
#include <optional>
#include <string>
#include <string_view>

namespace orvelle::core {

// Every TAB, CR and LF becomes a blank.
std::u16string BlankOutFieldBreaks(std::u16string text);
// The text up to its first CR or LF.
std::u16string CutAtLineBreak(std::u16string_view text);
bool HoldsFieldBreak(std::u16string_view text);
// The first line of the text that holds more than blanks and TABs (a dragged link may come after
// line breaks); nullopt when there is none.
std::optional<std::u16string> FirstNonEmptyLine(std::u16string_view text);

}  // namespace orvelle::core
