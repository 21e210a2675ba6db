/*
 * Turns a dropped or pasted text into a new watch entry. The text goes to core::DroppedEntry with
 * the locale's lower case; an entry is then added and the list saved, and no entry shows the
 * not-an-address notice. Paste reads the clipboard's Unicode text and takes the drop path.
 */
#include "watchlist/watch_list_drop.h"

#include "core/dropped_entry.h"
#include "core/entry_name.h"
#include "runtime/handles.h"
#include "runtime/wide_text.h"
#include "watchlist/add_watch_entry.h"
#include "watchlist/not_an_address_message.h"
#include "watchlist/user_text_rules.h"
#include "watchlist/watch_list_editing.h"
#include "watchlist/watch_list_store.h"

namespace orvelle::watchlist {

void AdressSelectList_OLEDragDrop(const EntryEditor& editor,
                                  const std::optional<std::wstring>& droppedText) {
    const std::optional<core::WatchEntry> entry =
        droppedText ? core::DroppedEntry(runtime::ToCoreText(*droppedText), UserLowerCase())
                    : std::nullopt;
    if (!entry) {
        ShowNotAnInternetAddress(editor.list);
        return;
    }
    // The editor's pending values go into the entry it shows before another entry is added.
    StoreUnsavedEdit(editor);
    AddWatchEntry(editor, runtime::ToWideText(entry->name), runtime::ToWideText(entry->address),
                  entry->interval, entry->alarmType, entry->alarmThreshold);
    // The whole list is stored after the new entry is added.
    SaveWatchList(*editor.model);
}

namespace {

std::optional<std::wstring> ClipboardText(HWND owner) {
    const runtime::ClipboardScope clipboard(owner);
    // No clipboard access gives nullopt, which is treated as a drop without text.
    if (!clipboard) return std::nullopt;
    const runtime::GlobalLockScope locked(GetClipboardData(CF_UNICODETEXT));
    const auto* chars = static_cast<const wchar_t*>(locked.data());
    // No Unicode text on the clipboard, or a failed lock, gives a null pointer and so nullopt.
    if (!chars) return std::nullopt;
    const size_t capacity = locked.size() / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && chars[length] != L'\0') ++length;
    return std::wstring(chars, length);
}

}  // namespace

void AdressSelectList_Paste(const EntryEditor& editor) {
    AdressSelectList_OLEDragDrop(editor, ClipboardText(editor.list));
}

}  // namespace orvelle::watchlist
