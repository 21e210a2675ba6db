#pragma once
// The current entry is the list view's focused row; the program keeps it selected too.
#include <windows.h>

namespace orvelle::watchlist {

// The focused row, else the selected one; -1 for none.
int CurrentRow(HWND list);
// Makes the row focused and selected and scrolls it into view.
void MakeRowCurrent(HWND list, int row);

}  // namespace orvelle::watchlist
