#pragma once
#include "watchlist/entry_editor.h"

#include <string>

namespace orvelle::watchlist {

// Adds a row at its sorted place, makes it the current entry, enables the editor and shows the
// entry. Duplicates are welcome. Does not store the list: the callers decide that.
void AddWatchEntry(const EntryEditor& editor, const std::wstring& name, const std::wstring& address,
                   int interval, int alarmType, int threshold);
// The end of every add: the row becomes current, the editor is enabled and shows it.
void ShowAddedEntry(const EntryEditor& editor, int row);

}  // namespace orvelle::watchlist
