// The stored watch list on any text: read into the model, written again, read again.
#include "core/field_breaks.h"
#include "core/watch_list.h"
#include "core/watch_list_text.h"

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "ordinal_name_order.h"

#include <algorithm>

using namespace orvelle;

namespace {

bool SortedByName(const std::vector<core::WatchEntry>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (core::testing::OrdinalNameOrder(entries[i - 1].name, entries[i].name) > 0) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const std::vector<core::WatchEntry> stored = core::ParseWatchListText(fuzz::ExactText(units));
    // Nothing dropped: every CR-separated piece of a non-empty text is a record.
    const auto records = units.empty() ? 0 : std::count(units.begin(), units.end(), u'\r') + 1;
    FUZZ_CHECK(stored.size() == static_cast<std::size_t>(records));

    core::WatchList list(core::testing::OrdinalNameOrder);
    list.Load(stored);
    // The model holds the stored entries, field breaks blanked, in stable name order; the last
    // record is current.
    std::vector<core::WatchEntry> expected = stored;
    for (core::WatchEntry& entry : expected) {
        entry.name = core::BlankOutFieldBreaks(entry.name);
        entry.address = core::BlankOutFieldBreaks(entry.address);
    }
    const core::WatchEntry lastEntry = expected.empty() ? core::WatchEntry{} : expected.back();
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return core::testing::OrdinalNameOrder(a.name, b.name) < 0;
    });
    FUZZ_CHECK(list.Entries() == expected);
    FUZZ_CHECK(SortedByName(list.Entries()));
    FUZZ_CHECK(stored.empty() ? list.Current() == core::kNoEntry : *list.CurrentEntry() == lastEntry);
    for (const core::WatchEntry& entry : list.Entries())
        FUZZ_CHECK(!core::HoldsFieldBreak(entry.name) && !core::HoldsFieldBreak(entry.address));

    // Written and read again: the same entries, and the second round changes nothing.
    const std::u16string composed = core::ComposeWatchListText(list.Entries());
    const std::vector<core::WatchEntry> reread = core::ParseWatchListText(fuzz::ExactText(composed));
    FUZZ_CHECK(reread == list.Entries());
    core::WatchList again(core::testing::OrdinalNameOrder);
    again.Load(reread);
    FUZZ_CHECK(again.Entries() == list.Entries());
    FUZZ_CHECK(core::ComposeWatchListText(again.Entries()) == composed);
    return 0;
}
