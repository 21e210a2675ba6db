#pragma once
// The stored watch list: the plain list text of the model, scrambled whole, under "TrackList".
// Read once at start-up into the model; written whole after every change.
#include "core/watch_list.h"
#include "watchlist/entry_editor.h"

#include <string>

namespace orvelle::watchlist {

inline constexpr wchar_t kTrackListKey[] = L"TrackList";

// Composes, scrambles and writes the whole list. Its buffers are kept from one save to the next:
// a long list is rewritten after every edit, and fresh memory costs more than the work.
void SaveWatchList(const core::WatchList& model);
// Reads the stored list into the model and shows it: the entry of the last record is current.
// With no records the editor is left as it was (disabled at start-up) and shows the empty entry.
void LoadWatchList(const EntryEditor& editor);
// The stored plain list text (unscrambled); the empty text when nothing is stored.
std::u16string ReadStoredListText();

}  // namespace orvelle::watchlist
