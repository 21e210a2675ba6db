/*
 * Enables or disables the editor's controls together, fills them from the model's current entry
 * and reads back the address field. Each stored number is used directly as a combo box position.
 */
#include "watchlist/entry_editor.h"

#include "runtime/wide_text.h"
#include "runtime/window_text.h"

namespace orvelle::watchlist {
namespace {

void SelectChoice(HWND choiceList, int position) {
    const auto count = SendMessageW(choiceList, CB_GETCOUNT, 0, 0);
    // An out-of-range position would leave CB_SETCURSEL's outcome to the control; say "none".
    const bool valid = position >= 0 && position < count;
    SendMessageW(choiceList, CB_SETCURSEL, valid ? static_cast<WPARAM>(position)
                                                 : static_cast<WPARAM>(-1), 0);
}

}  // namespace

void EnableEntryEditor(const EntryEditor& editor, bool enabled) {
    for (HWND control : {editor.source, editor.interval, editor.alarmType, editor.alarmThreshold,
                         editor.manualCheckButton, editor.deleteButton}) {
        EnableWindow(control, enabled ? TRUE : FALSE);
    }
}

void ShowCurrentEntry(const EntryEditor& editor) {
    // This default entry is shown when nothing is current, so the fields are overwritten rather
    // than left showing the entry before.
    static const core::WatchEntry kNone{};
    const core::WatchEntry* current = editor.model->CurrentEntry();
    const core::WatchEntry& shown = current ? *current : kNone;
    SetWindowTextW(editor.source, runtime::WideView(shown.address));
    // The stored number is the item's position, so 2 selects the third item.
    SelectChoice(editor.interval, shown.interval);
    SelectChoice(editor.alarmType, shown.alarmType);
    SelectChoice(editor.alarmThreshold, shown.alarmThreshold);
}

std::wstring EditorAddress(const EntryEditor& editor) { return runtime::WindowText(editor.source); }

}  // namespace orvelle::watchlist
