/*
 * Reads and sets the list view row the editor treats as current.
 */
#include "watchlist/current_row.h"

#include <commctrl.h>

namespace orvelle::watchlist {

int CurrentRow(HWND list) {
    // Passing -1 starts the search before the first row.
    const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    return focused >= 0 ? focused : ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

void MakeRowCurrent(HWND list, int row) {
    constexpr UINT kCurrent = LVIS_SELECTED | LVIS_FOCUSED;
    ListView_SetItemState(list, row, kCurrent, kCurrent);
    // The selection mark anchors a later shift-click range at this row.
    ListView_SetSelectionMark(list, row);
    ListView_EnsureVisible(list, row, FALSE);
}

}  // namespace orvelle::watchlist
