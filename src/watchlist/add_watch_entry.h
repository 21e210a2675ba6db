#pragma once
#include "watchlist/entry_editor.h"

#include <string>

namespace orvelle::watchlist {

// Adds the entry to the model at its sorted place, makes it the current entry, shows it in the
// list and the editor and enables the editor. Duplicates are welcome. Does not store the list:
// the callers decide that.
void AddWatchEntry(const EntryEditor& editor, const std::wstring& name, const std::wstring& address,
                   int interval, int alarmType, int threshold);

}  // namespace orvelle::watchlist
