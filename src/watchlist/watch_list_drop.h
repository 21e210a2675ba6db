#pragma once
// Adding an address by dropping it on the list.
#include "watchlist/entry_editor.h"

#include <optional>
#include <string>

namespace orvelle::watchlist {

// A dropped text: its first line that holds more than blanks, its TABs as blanks, added as an
// entry named after it (core::DroppedEntry, lower case in the user's locale) with the choices
// 1, 1, 1, and the list stored; an edit of the entry shown
// that was not yet stored is stored first. No text (nullopt), or no such line: the user is told
// that this is no internet address, and nothing changes.
void AdressSelectList_OLEDragDrop(const EntryEditor& editor,
                                  const std::optional<std::wstring>& droppedText);

// Ctrl+V on the list: the clipboard's text is added exactly as a drop of that text would be; no
// text on the clipboard is a drop without text.
void AdressSelectList_Paste(const EntryEditor& editor);

}  // namespace orvelle::watchlist
