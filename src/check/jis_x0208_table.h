#pragma once
// The two-byte character set of Japanese pages in ISO-2022-JP, as a table of our own: the
// platform's converter for it is missing in places (Wine has none).
namespace orvelle::check {

inline constexpr unsigned kJisRows = 94;

// The character of a cell: row and cell count from 0 (the bytes 0x21..0x7E less 0x21); 0 when the
// cell is empty or out of range.
char16_t JisX0208Character(unsigned row, unsigned cell);

}  // namespace orvelle::check
