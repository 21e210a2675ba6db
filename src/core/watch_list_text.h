#pragma once
// The plain text of the stored watch list: one record per entry (name TAB address TAB interval
// TAB alarm type TAB alarm threshold, the numbers in decimal), in list order, joined by single
// CRs, no CR after the last record. The store scrambles it whole.
#include "core/watch_entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvelle::core {

inline constexpr char16_t kFieldSeparator = u'\t';
inline constexpr char16_t kRecordSeparator = u'\r';

// Replaces out's contents with the text of the entries; out keeps its capacity, so a store that
// composes into the same buffer every time does not allocate again.
void ComposeWatchListText(const std::vector<WatchEntry>& entries, std::u16string& out);
std::u16string ComposeWatchListText(const std::vector<WatchEntry>& entries);

// The entries of a plain list text, in stored order. Every CR-separated piece is an entry: a
// record with fewer than five fields reads its missing fields as empty and 0, a number field
// reads as the number it begins with (0 for none), and fields after the fifth are ignored. The
// empty text holds no entries.
std::vector<WatchEntry> ParseWatchListText(std::u16string_view text);
WatchEntry ParseWatchRecord(std::u16string_view record);

}  // namespace orvelle::core
