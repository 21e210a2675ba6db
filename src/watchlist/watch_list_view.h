#pragma once
// The list view AdressSelectList: one column of names with a small icon each, sorted by this
// code rather than by the list view (LVS_SORTASCENDING would ignore a rename).
#include <windows.h>
#include <commctrl.h>

namespace orvelle::watchlist {

// Styles for CreateWindowExW: a child in report view without a visible header, one selected row
// that stays highlighted while the editor has the focus, renaming in place, and an image list
// that stays the main window's.
DWORD WatchListViewStyle();
// After creation: the single column 2800 twips wide headed "eintragsname (invis)", the small
// image list (which stays the caller's to destroy), the extended styles and the sunken border.
void ConfigureWatchListView(HWND list, HIMAGELIST smallImages, int dpi);

}  // namespace orvelle::watchlist
