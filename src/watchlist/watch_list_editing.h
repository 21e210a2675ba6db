#pragma once
// What the user does to the entries: choosing, editing in the entry editor, renaming in place
// and deleting. Every change that reaches the list is stored at once.
#include "watchlist/entry_editor.h"

namespace orvelle::watchlist {

// A row became current (the main window calls this from LVN_ITEMCHANGED or a click).
void AdressSelectList_ItemClick(const EntryEditor& editor);
// From the leave-field events of DolSourceTB and the three choice lists: once start-up is
// complete, the editor's values go into the current entry and the list is stored.
void WriteBackEditor(const EntryEditor& editor);
// The editor's address (TABs turned into blanks) and choices become the current entry's details.
// A choice list with nothing selected keeps the entry's stored number for that field.
void StoreEditorIntoEntry(const EntryEditor& editor);
// Btn 3: removes the current entry; the row that takes its place (or the new last row) becomes
// current; the editor is disabled when the list is empty. Stores the list.
void DeleteCurrentEntry(const EntryEditor& editor);
// From LVN_ENDLABELEDIT: the row takes the new name (TAB, CR and LF as blanks) and moves to its
// sorted place, staying current if it was, and the list is stored with the new name. A cancelled
// edit (newName == nullptr) changes nothing. Returns FALSE for the notification: the row already
// holds the name, and the list view must not set it again at the row's old index.
bool AdressSelectList_AfterLabelEdit(const EntryEditor& editor, int row, const wchar_t* newName);

}  // namespace orvelle::watchlist
