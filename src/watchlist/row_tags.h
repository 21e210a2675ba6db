#pragma once
// A row's entry details live in a heap string whose address is the row's LPARAM. The list view
// owns them through a subclass installed on first use: the string of a row is freed when the row
// is deleted (LVM_DELETEITEM, LVM_DELETEALLITEMS) and all that remain when the list view is
// destroyed. The main window need not forward LVN_DELETEITEM, and must not free these itself.
#include <windows.h>

#include <string>

namespace orvelle::watchlist {

// A new tag holding the details, owned by the list view from now on; give it to a new row.
LPARAM NewRowTag(HWND list, const std::wstring& details);
// Takes the tag off the row (its LPARAM becomes 0) without freeing it, so that the row can be
// deleted and the tag given to a row inserted elsewhere.
LPARAM DetachRowTag(HWND list, int row);
// The row's details; the empty text for a row without a tag of ours.
std::wstring RowDetails(HWND list, int row);
void SetRowDetails(HWND list, int row, const std::wstring& details);

}  // namespace orvelle::watchlist
