#pragma once
// TAB separates the fields of a stored record and CR the records: neither may enter a name or an
// address, or the record splits when the list is read back. LF is kept out as well, since a
// line break in a one-line name or address is never meant.
#include <string>

namespace orvelle::watchlist {

// Every TAB, CR and LF becomes a blank.
std::wstring BlankOutFieldBreaks(std::wstring text);
// The text up to its first CR or LF.
std::wstring CutAtLineBreak(const std::wstring& text);

}  // namespace orvelle::watchlist
