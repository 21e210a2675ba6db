#pragma once
// What the user does to the entries: choosing, editing in the entry editor, renaming in place
// and deleting. Every change that reaches the list is stored at once.
#include "watchlist/entry_editor.h"

namespace orvelle::watchlist {

// A row became current (a click or the arrow keys): the model follows the list view's focused
// row and the editor shows its entry.
void AdressSelectList_ItemClick(const EntryEditor& editor);
// From the leave-field events of DolSourceTB and the three choice lists: once start-up is
// complete, the editor's values go into the current entry and the list is stored.
void WriteBackEditor(const EntryEditor& editor);
// The editor's address (TABs and line breaks turned into blanks) and choices become the current
// entry's. A choice list with nothing selected keeps the entry's stored number for that field.
// Returns whether the entry changed.
bool StoreEditorIntoEntry(const EntryEditor& editor);
// Once start-up is complete: stores what the editor holds for the entry it shows when that
// differs from the entry. An edit is otherwise stored only when a field is left inside the
// window; a user who typed and then switched to the browser to drag a link, or ended the program
// from outside, would lose it.
void StoreUnsavedEdit(const EntryEditor& editor);
// Btn 3: removes the current entry; the entry that takes its place (or the new last one) becomes
// current; the editor is disabled when the list is empty. Stores the list.
void DeleteCurrentEntry(const EntryEditor& editor);
// From LVN_ENDLABELEDIT: the entry takes the new name (TAB, CR and LF as blanks) and moves to its
// sorted place, staying current if it was, and the list is stored with the new name. A cancelled
// edit (newName == nullptr) changes nothing. Returns FALSE for the notification: the model
// already holds the name.
bool AdressSelectList_AfterLabelEdit(const EntryEditor& editor, int row, const wchar_t* newName);

}  // namespace orvelle::watchlist
