#pragma once
// The stored watch list: one record per row (name TAB address TAB interval TAB alarm type TAB
// alarm threshold) in row order, joined by single CRs, scrambled whole under "TrackList".
#include "watchlist/entry_editor.h"
#include "watchlist/watch_entry.h"

#include <string>
#include <vector>

namespace orvelle::watchlist {

inline constexpr wchar_t kTrackListKey[] = L"TrackList";

// The plain list text of the rows, before scrambling.
std::wstring WatchListText(HWND list);
// The entries of a plain list text, in stored order. Every CR-separated piece is an entry: a
// record with fewer than five fields reads its missing fields as empty and 0, and fields after
// the fifth are ignored. The empty text holds no entries.
std::vector<WatchEntry> ParseWatchListText(const std::wstring& text);

void SaveWatchList(HWND list);
// Adds the stored entries to the list; the entry of the last record becomes current. With no
// records the editor is left as it was (disabled at start-up) and shows the empty entry.
void LoadWatchList(const EntryEditor& editor);

}  // namespace orvelle::watchlist
