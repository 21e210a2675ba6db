#pragma once
// Adding an address by dropping it on the list.
#include "watchlist/entry_editor.h"

#include <optional>
#include <string>

namespace orvelle::watchlist {

// The name of an entry added by drop: the text in lower case (the user's locale) with every
// "ftp://" and then every "http://" removed, up to its first "/".
std::wstring DeriveEntryName(const std::wstring& address);
// A dropped text: cut at its first line break, its TABs as blanks, added as an entry named after
// it with the choices 1, 1, 1, and the list stored. No text (nullopt): the user is told that this
// is no internet address, and nothing changes.
void AdressSelectList_OLEDragDrop(const EntryEditor& editor,
                                  const std::optional<std::wstring>& droppedText);

}  // namespace orvelle::watchlist
