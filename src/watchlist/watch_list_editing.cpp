#include "watchlist/watch_list_editing.h"

#include "runtime/startup_complete.h"
#include "watchlist/current_row.h"
#include "watchlist/entry_details.h"
#include "watchlist/field_breaks.h"
#include "watchlist/row_tags.h"
#include "watchlist/sorted_rows.h"
#include "watchlist/watch_list_store.h"

#include <commctrl.h>

#include <algorithm>

namespace orvelle::watchlist {
namespace {

// Nothing is selected only when the entry's stored number has no item in the list; storing -1
// then would lose that number although the user never touched the list.
int ChosenPosition(HWND choiceList, int storedPosition) {
    const auto selected = SendMessageW(choiceList, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? storedPosition : static_cast<int>(selected);
}

}  // namespace

void AdressSelectList_ItemClick(const EntryEditor& editor) { ShowCurrentEntry(editor); }

void WriteBackEditor(const EntryEditor& editor) {
    if (!StartupComplete) return;
    StoreEditorIntoEntry(editor);
    SaveWatchList(editor.list);
}

void StoreEditorIntoEntry(const EntryEditor& editor) {
    const int row = CurrentRow(editor.list);
    if (row < 0) return;
    const WatchEntry stored = ReadEntryDetails(RowDetails(editor.list, row));
    const std::wstring typed = EditorAddress(editor);
    const std::wstring address = BlankOutFieldBreaks(typed);
    // The field shows what was stored, not a pasted TAB that the store turned into a blank.
    if (address != typed) SetWindowTextW(editor.source, address.c_str());
    SetRowDetails(editor.list, row,
                  ComposeEntryDetails(address, ChosenPosition(editor.interval, stored.interval),
                                      ChosenPosition(editor.alarmType, stored.alarmType),
                                      ChosenPosition(editor.alarmThreshold,
                                                     stored.alarmThreshold)));
}

void DeleteCurrentEntry(const EntryEditor& editor) {
    const int removed = CurrentRow(editor.list);
    if (removed < 0) return;
    ListView_DeleteItem(editor.list, removed);
    const int remaining = RowCount(editor.list);
    EnableEntryEditor(editor, remaining > 0);
    SaveWatchList(editor.list);
    // Set explicitly: which row the list view itself focuses after a delete differs between
    // list view versions.
    if (remaining > 0) MakeRowCurrent(editor.list, std::min(removed, remaining - 1));
    ShowCurrentEntry(editor);
}

bool AdressSelectList_AfterLabelEdit(const EntryEditor& editor, int row, const wchar_t* newName) {
    if (newName == nullptr || row < 0 || row >= RowCount(editor.list)) return false;
    const bool wasCurrent = CurrentRow(editor.list) == row;
    const int movedTo = RenameRow(editor.list, row, BlankOutFieldBreaks(newName));
    if (wasCurrent) MakeRowCurrent(editor.list, movedTo);
    WriteBackEditor(editor);
    return false;
}

}  // namespace orvelle::watchlist
