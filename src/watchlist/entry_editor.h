#pragma once
// The controls of the watch-list page that the main window creates and hands over, the editor
// beside the list that shows the current entry, and the model they show.
#include "core/watch_list.h"

#include <windows.h>

#include <functional>
#include <string>

namespace orvelle::watchlist {

struct EntryEditor {
    HWND list;               // AdressSelectList (SysListView32, owner data: rows come from model)
    HWND source;             // DolSourceTB (EDIT)
    HWND interval;           // IntervalList (COMBOBOX, CBS_DROPDOWNLIST)
    HWND alarmType;          // AlarmtypList
    HWND alarmThreshold;     // AlarmBeiList
    HWND manualCheckButton;  // Btn(2) "&Manueller Abgleich"
    HWND deleteButton;       // Btn(3) "&Eintrag löschen"
    core::WatchList* model;  // the watch list itself; the controls only show it
    // Rows with a change the user has not seen show picture 1 of the image list; none without
    // the companion.
    std::function<bool(int row)> rowMarked = nullptr;
};

// Enables or disables the address field, the three choice lists and both buttons together; the
// list view stays enabled so that it still takes drops.
void EnableEntryEditor(const EntryEditor& editor, bool enabled);
// Shows the current entry's address and choices; with an empty list an empty address and the
// first item of each choice list. A stored position outside its list selects nothing.
void ShowCurrentEntry(const EntryEditor& editor);
// The text of DolSourceTB.
std::wstring EditorAddress(const EntryEditor& editor);

}  // namespace orvelle::watchlist
