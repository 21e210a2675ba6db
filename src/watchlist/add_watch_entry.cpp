#include "watchlist/add_watch_entry.h"

#include "watchlist/current_row.h"
#include "watchlist/entry_details.h"
#include "watchlist/sorted_rows.h"

namespace orvelle::watchlist {

void AddWatchEntry(const EntryEditor& editor, const std::wstring& name, const std::wstring& address,
                   int interval, int alarmType, int threshold) {
    const int row = InsertSortedRow(editor.list, name,
                                    ComposeEntryDetails(address, interval, alarmType, threshold));
    ShowAddedEntry(editor, row);
}

void ShowAddedEntry(const EntryEditor& editor, int row) {
    if (row < 0) return;  // not inserted; -1 would select every row
    MakeRowCurrent(editor.list, row);
    EnableEntryEditor(editor, true);
    ShowCurrentEntry(editor);
}

}  // namespace orvelle::watchlist
