#pragma once
// The watch list while the program runs: the entries in the order the list shows them (by name,
// ignoring case, in the user's locale) and the current entry, the one the entry editor shows.
// Whenever the list holds entries, one of them is current; an empty list has none.
#include "core/watch_entry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::core {

// Negative, zero or positive as a sorts before, with or after b. The platform passes its own
// comparison (the user's locale, ignoring case), so that the order is the one the list always had.
using NameOrder = std::function<int(std::u16string_view a, std::u16string_view b)>;

inline constexpr int kNoEntry = -1;

class WatchList {
public:
    explicit WatchList(NameOrder order);

    const std::vector<WatchEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const WatchEntry& At(int index) const { return entries_[static_cast<size_t>(index)]; }
    // The current entry's index; kNoEntry for an empty list.
    int Current() const { return current_; }
    const WatchEntry* CurrentEntry() const;

    // Makes the entry at index current; an index outside the list changes nothing.
    void MakeCurrent(int index);
    // Puts the entry at its sorted place, after any entries of an equal name (the order a stable
    // sort gives), and makes it current. TAB, CR and LF in its name and address become blanks.
    // Duplicates are welcome. Returns its index.
    int Add(WatchEntry entry);
    // Adds the stored entries as if each had been added in turn: in sorted order, stable for equal
    // names, and the entry given last becomes current.
    void Load(std::vector<WatchEntry> entries);
    // The address and choices of the entry at index (its name stays). Returns whether anything
    // changed; an index outside the list changes nothing.
    bool Change(int index, std::u16string address, int interval, int alarmType, int alarmThreshold);
    // Gives the entry at index the name and moves it to its sorted place; the current entry stays
    // the same entry. Returns the entry's new index (kNoEntry for an index outside the list).
    int Rename(int index, std::u16string name);
    // Removes the current entry; the entry that takes its place, or else the new last one, becomes
    // current. Returns false when there was nothing to remove.
    bool DeleteCurrent();

private:
    int SortedPosition(std::u16string_view name) const;

    NameOrder order_;
    std::vector<WatchEntry> entries_;
    int current_ = kNoEntry;
};

}  // namespace orvelle::core
