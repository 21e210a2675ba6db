/*
 * Adds an entry built from the given values to the model, converting name and address to the
 * core's text, then redraws the list, enables the editor and fills it from the current entry.
 */
#include "watchlist/add_watch_entry.h"

#include "runtime/wide_text.h"
#include "watchlist/watch_list_view.h"

namespace orvelle::watchlist {

void AddWatchEntry(const EntryEditor& editor, const std::wstring& name, const std::wstring& address,
                   int interval, int alarmType, int threshold) {
    editor.model->Add({runtime::ToCoreText(name), runtime::ToCoreText(address), interval, alarmType,
                       threshold});
    ShowWatchList(editor);
    EnableEntryEditor(editor, true);
    ShowCurrentEntry(editor);
}

}  // namespace orvelle::watchlist
