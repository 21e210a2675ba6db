#pragma once
// The three choice lists of the entry editor, filled with the fixed items of the core.
#include "watchlist/entry_editor.h"

namespace orvelle::watchlist {

// Appends the items to IntervalList, AlarmtypList and AlarmBeiList and selects the first of each.
void FillChoiceLists(const EntryEditor& editor);

}  // namespace orvelle::watchlist
