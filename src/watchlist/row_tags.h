#pragma once
// A row's entry details live in a heap string whose address is the row's LPARAM. The string is
// freed when the list view reports the row deleted: the main window passes every LVN_DELETEITEM
// of the list to OnListItemDeleted (and leaves LVN_DELETEALLITEMS unanswered, so that the list
// view reports each row). Rows are never deleted by anyone else without that report, the list
// view's own destruction included.
//
// Not a subclass of the list view: under Wine each message to a subclassed window costs a
// property look-up in the wineserver, which made loading a long list take seconds.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace orvelle::watchlist {

// A new tag holding the details; give it to a new row, which owns it from then on.
LPARAM NewRowTag(const std::wstring& details);
// Frees a tag that no row took.
void FreeRowTag(LPARAM tag);
// Takes the tag off the row (its LPARAM becomes 0) without freeing it, so that the row can be
// deleted and the tag given to a row inserted elsewhere.
LPARAM DetachRowTag(HWND list, int row);
// The details held by a tag; the empty text for none.
const std::wstring& TagDetails(LPARAM tag);
std::wstring RowDetails(HWND list, int row);
void SetRowDetails(HWND list, int row, const std::wstring& details);
// From the list view's LVN_DELETEITEM: frees the deleted row's details.
void OnListItemDeleted(const NMLISTVIEW& deleted);

}  // namespace orvelle::watchlist
