/*
 * Keeps watch entries ordered by name under the NameOrder comparison, which returns a negative,
 * zero or positive result. It also tracks a current index that is either kNoEntry or a position in
 * the list. Add, Load and Rename each place an entry at its sorted position, and Add and Load move
 * the current index to the entry they place. Names and addresses have their field breaks blanked
 * out before they are stored.
 */
#include "core/watch_list.h"

#include "core/field_breaks.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace orvelle::core {
namespace {

// A text is rewritten only when it holds a field break.
void KeepFieldBreaksOut(WatchEntry& entry) {
    if (HoldsFieldBreak(entry.name)) entry.name = BlankOutFieldBreaks(std::move(entry.name));
    if (HoldsFieldBreak(entry.address)) entry.address = BlankOutFieldBreaks(std::move(entry.address));
}

}  // namespace

WatchList::WatchList(NameOrder order) : order_(std::move(order)) {}

// The pointer refers into the vector, so any later insertion or removal can leave it dangling.
const WatchEntry* WatchList::CurrentEntry() const {
    return current_ == kNoEntry ? nullptr : &entries_[static_cast<size_t>(current_)];
}

// An index out of range leaves the current entry unchanged.
void WatchList::MakeCurrent(int index) {
    if (index >= 0 && index < Count()) current_ = index;
}

int WatchList::SortedPosition(std::u16string_view name) const {
    // A name most often goes at the end: try there before searching.
    if (entries_.empty() || order_(entries_.back().name, name) <= 0) return Count();
    // upper_bound places a name after every entry equal to it, so equal names keep the order they
    // were added in. With the names A, B, B, C, adding B gives position 3.
    const auto place = std::upper_bound(
        entries_.begin(), entries_.end(), name,
        [this](std::u16string_view value, const WatchEntry& entry) {
            return order_(value, entry.name) < 0;
        });
    return static_cast<int>(place - entries_.begin());
}

int WatchList::Add(WatchEntry entry) {
    KeepFieldBreaksOut(entry);
    const int position = SortedPosition(entry.name);
    entries_.insert(entries_.begin() + position, std::move(entry));
    current_ = position;
    return position;
}

// Into a list that already holds entries, each entry is added one at a time. Because Add makes
// each placed entry current, the last loaded entry ends up current.
void WatchList::Load(std::vector<WatchEntry> entries) {
    if (!entries_.empty()) {
        for (WatchEntry& entry : entries) Add(std::move(entry));
        return;
    }
    for (WatchEntry& entry : entries) KeepFieldBreaksOut(entry);
    current_ = entries.empty() ? kNoEntry : 0;
    const auto sortsBefore = [this](const WatchEntry& a, const WatchEntry& b) {
        return order_(a.name, b.name) < 0;
    };
    // A list stored by this program is in order already; checking is cheaper than sorting.
    if (std::is_sorted(entries.begin(), entries.end(), sortsBefore)) {
        entries_ = std::move(entries);
        current_ = Count() - 1;
        return;
    }
    // Sorting indices keeps equal names in load order and lets the code find where the last loaded
    // entry lands, which then becomes current.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sortsBefore(entries[a], entries[b]);
    });
    entries_.clear();
    entries_.reserve(entries.size());
    for (size_t position = 0; position < order.size(); ++position) {
        if (order[position] + 1 == entries.size()) current_ = static_cast<int>(position);
        entries_.push_back(std::move(entries[order[position]]));
    }
}

// The name and position stay as they are. The result is false when the index is out of range or
// when the new values equal the old ones.
bool WatchList::Change(int index, std::u16string address, int interval, int alarmType,
                       int alarmThreshold) {
    if (index < 0 || index >= Count()) return false;
    WatchEntry changed = At(index);
    changed.address = BlankOutFieldBreaks(std::move(address));
    changed.interval = interval;
    changed.alarmType = alarmType;
    changed.alarmThreshold = alarmThreshold;
    WatchEntry& entry = entries_[static_cast<size_t>(index)];
    if (changed == entry) return false;
    entry = std::move(changed);
    return true;
}

// The current index follows the entry it pointed to. With A, B, C and C current, renaming A to D
// gives B, C, D, and current becomes 1, which is still C.
int WatchList::Rename(int index, std::u16string name) {
    if (index < 0 || index >= Count()) return kNoEntry;
    const bool wasCurrent = index == current_;
    WatchEntry entry = std::move(entries_[static_cast<size_t>(index)]);
    entry.name = BlankOutFieldBreaks(std::move(name));
    entries_.erase(entries_.begin() + index);
    if (current_ > index) --current_;
    // Where it stands is still right when its neighbours agree: it keeps its place among equals.
    const bool inOrderHere =
        (index == 0 || order_(entries_[static_cast<size_t>(index - 1)].name, entry.name) <= 0) &&
        (index == Count() || order_(entry.name, entries_[static_cast<size_t>(index)].name) <= 0);
    const int position = inOrderHere ? index : SortedPosition(entry.name);
    entries_.insert(entries_.begin() + position, std::move(entry));
    if (wasCurrent) {
        current_ = position;
    } else if (current_ >= position) {
        ++current_;
    }
    return position;
}

// The entry after the deleted one takes over its index, and when the last entry is deleted, the
// new last entry becomes current.
bool WatchList::DeleteCurrent() {
    if (current_ == kNoEntry) return false;
    entries_.erase(entries_.begin() + current_);
    if (entries_.empty()) {
        current_ = kNoEntry;
    } else if (current_ >= Count()) {
        current_ = Count() - 1;
    }
    return true;
}

}  // namespace orvelle::core
