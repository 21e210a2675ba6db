#pragma once
// The list view AdressSelectList: one column of names with a small icon each. It is an owner-data
// list view: it keeps no rows of its own but asks the model for each row it paints, so showing a
// list of any length costs one message.
#include "watchlist/entry_editor.h"

#include <windows.h>
#include <commctrl.h>

namespace orvelle::watchlist {

// Styles for CreateWindowExW: a child in report view without a visible header, owner data, one
// selected row that stays highlighted while the editor has the focus, renaming in place, and an
// image list that stays the main window's.
constexpr DWORD WatchListViewStyle() {
    return WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
           LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SHAREIMAGELISTS | LVS_OWNERDATA;
}
// After creation: the single column 2800 twips wide headed "eintragsname (invis)", the small
// image list (which stays the caller's to destroy), the extended styles and the sunken border.
void ConfigureWatchListView(HWND list, HIMAGELIST smallImages, int dpi);
// Brings the list view in line with the model after a change: as many rows as entries, painted
// anew, and the model's current entry focused, selected and scrolled into view.
void ShowWatchList(const EntryEditor& editor);
// The list view's notifications that the watch list answers: the rows' texts and icons, a row
// becoming current, the type-ahead search, the double-click and Enter, the keys F2 (rename),
// Del (delete) and Ctrl+V (add the clipboard's address), and an in-place rename.
// Sets handled when it answered one; the result is the notification's.
LRESULT OnWatchListNotify(const EntryEditor& editor, const NMHDR& header, bool& handled);

}  // namespace orvelle::watchlist
