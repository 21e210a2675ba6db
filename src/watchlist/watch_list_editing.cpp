#include "watchlist/watch_list_editing.h"

#include "core/field_breaks.h"
#include "startup_complete.h"
#include "runtime/wide_text.h"
#include "watchlist/current_row.h"
#include "watchlist/watch_list_store.h"
#include "watchlist/watch_list_view.h"

#include <commctrl.h>

namespace orvelle::watchlist {
namespace {

// Nothing is selected only when the entry's stored number has no item in the list; storing -1
// then would lose that number although the user never touched the list.
int ChosenPosition(HWND choiceList, int storedPosition) {
    const auto selected = SendMessageW(choiceList, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? storedPosition : static_cast<int>(selected);
}

}  // namespace

void AdressSelectList_ItemClick(const EntryEditor& editor) {
    const int row = CurrentRow(editor.list);
    if (row >= 0) editor.model->MakeCurrent(row);
    ShowCurrentEntry(editor);
}

void WriteBackEditor(const EntryEditor& editor) {
    if (!StartupComplete) return;
    StoreEditorIntoEntry(editor);
    SaveWatchList(*editor.model);
}

bool StoreEditorIntoEntry(const EntryEditor& editor) {
    const core::WatchEntry* stored = editor.model->CurrentEntry();
    if (!stored) return false;
    const std::u16string typed = runtime::ToCoreText(EditorAddress(editor));
    const std::u16string address = core::BlankOutFieldBreaks(typed);
    // The field shows what was stored, not a pasted TAB that the store turned into a blank.
    if (address != typed) SetWindowTextW(editor.source, runtime::WideView(address));
    return editor.model->Change(editor.model->Current(), address,
                         ChosenPosition(editor.interval, stored->interval),
                         ChosenPosition(editor.alarmType, stored->alarmType),
                         ChosenPosition(editor.alarmThreshold, stored->alarmThreshold));
}

void StoreUnsavedEdit(const EntryEditor& editor) {
    if (StartupComplete && StoreEditorIntoEntry(editor)) SaveWatchList(*editor.model);
}

void DeleteCurrentEntry(const EntryEditor& editor) {
    if (!editor.model->DeleteCurrent()) return;
    ShowWatchList(editor);
    EnableEntryEditor(editor, !editor.model->Empty());
    SaveWatchList(*editor.model);
    ShowCurrentEntry(editor);
}

bool AdressSelectList_AfterLabelEdit(const EntryEditor& editor, int row, const wchar_t* newName) {
    if (newName == nullptr || row < 0 || row >= editor.model->Count()) return false;
    editor.model->Rename(row, runtime::ToCoreText(newName));
    ShowWatchList(editor);
    WriteBackEditor(editor);
    return false;
}

}  // namespace orvelle::watchlist
