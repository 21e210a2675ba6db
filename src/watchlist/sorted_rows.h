#pragma once
// The rows stay in ascending order of their names regardless of case. A new or renamed row is put
// at its place by binary search, after any rows of an equal name, which is the order a stable full
// re-sort would give, without re-sorting the whole list for every row.
#include <windows.h>

#include <string>
#include <vector>

namespace orvelle::watchlist {

struct NamedDetails {
    std::wstring name;
    std::wstring details;
};

// Negative, zero or positive as a sorts before, with or after b (user locale, ignoring case).
int CompareEntryNames(const std::wstring& a, const std::wstring& b);
int RowCount(HWND list);
std::wstring RowName(HWND list, int row);
// Inserts a row with the name, the details and the list's second image at its sorted place;
// returns the row's index (-1 when the list view refused it).
int InsertSortedRow(HWND list, const std::wstring& name, const std::wstring& details);
// Inserts the rows, each at its sorted place, as InsertSortedRow one after the other would;
// returns the final index of the row of the last one given (-1 for none).
int InsertSortedRows(HWND list, const std::vector<NamedDetails>& rows);
// Gives the row the name and moves it to its sorted place (keeping its details); returns the
// row's new index.
int RenameRow(HWND list, int row, const std::wstring& name);

}  // namespace orvelle::watchlist
