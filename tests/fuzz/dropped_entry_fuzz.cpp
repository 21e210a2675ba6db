// A text dropped on the list, whatever a drag source offers: the entry it becomes, added to the
// model and stored.
#include "core/choice_lists.h"
#include "core/dropped_entry.h"
#include "core/field_breaks.h"
#include "core/watch_list.h"
#include "core/watch_list_text.h"

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "latin_lower_case.h"
#include "ordinal_name_order.h"

using namespace orvelle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    const std::optional<core::WatchEntry> dropped =
        core::DroppedEntry(fuzz::ExactText(units), core::testing::LatinLowerCase);

    // The address is the first line that holds more than blanks and TABs, TABs as blanks; none
    // when there is no such line. The name is derived from it.
    std::size_t lineStart = 0, lineEnd = 0;
    bool found = false;
    while (lineStart <= units.size() && !found) {
        lineEnd = std::min(units.find_first_of(u"\r\n", lineStart), units.size());
        found = units.substr(lineStart, lineEnd - lineStart).find_first_not_of(u" \t") != std::u16string::npos;
        if (!found) lineStart = lineEnd + 1;
    }
    FUZZ_CHECK(dropped.has_value() == found);
    if (!dropped) return 0;
    const core::WatchEntry& entry = *dropped;
    FUZZ_CHECK(entry.address.size() == lineEnd - lineStart);
    for (std::size_t i = lineStart; i < lineEnd; ++i)
        FUZZ_CHECK(entry.address[i - lineStart] == (units[i] == u'\t' ? u' ' : units[i]));
    FUZZ_CHECK(!core::HoldsFieldBreak(entry.name) && !core::HoldsFieldBreak(entry.address));
    FUZZ_CHECK(entry.name.find(u'/') == std::u16string::npos);
    FUZZ_CHECK(entry.name == core::DeriveEntryName(entry.address, core::testing::LatinLowerCase));
    FUZZ_CHECK(entry.interval == core::kDroppedInterval && entry.alarmType == core::kDroppedAlarmType &&
               entry.alarmThreshold == core::kDroppedAlarmThreshold);

    // It enters the model unchanged, as the current entry, and is stored and read back whole.
    core::WatchList list(core::testing::OrdinalNameOrder);
    list.Add({u"m", u"http://m.example/", 0, 0, 0});
    const int position = list.Add(entry);
    FUZZ_CHECK(list.Current() == position && list.At(position) == entry);
    FUZZ_CHECK(core::ParseWatchListText(core::ComposeWatchListText(list.Entries())) == list.Entries());
    return 0;
}
