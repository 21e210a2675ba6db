// The list model under any sequence of edits with any typed names and addresses: it stays in
// name order, keeps one current entry while it holds any, keeps TAB, CR and LF out, and every
// edit moves only the entry it concerns. Each step is one unit (its low three bits the edit,
// the rest an index) followed by the text it types, up to U+FFFF.
#include "core/field_breaks.h"
#include "core/watch_list.h"

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "ordinal_name_order.h"

#include <algorithm>

using namespace orvelle;
using core::testing::OrdinalNameOrder;

namespace {

// Each entry carries its own identity in its interval, which the edits here never change.
std::vector<int> Identities(const core::WatchList& list) {
    std::vector<int> ids;
    for (const core::WatchEntry& entry : list.Entries()) ids.push_back(entry.interval);
    return ids;
}

std::vector<int> Without(std::vector<int> ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    return ids;
}

void CheckInvariants(const core::WatchList& list) {
    FUZZ_CHECK(list.Empty() ? list.Current() == core::kNoEntry
                            : list.Current() >= 0 && list.Current() < list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        FUZZ_CHECK(!core::HoldsFieldBreak(list.At(i).name) && !core::HoldsFieldBreak(list.At(i).address));
        if (i > 0) FUZZ_CHECK(OrdinalNameOrder(list.At(i - 1).name, list.At(i).name) <= 0);
    }
}

int CurrentIdentity(const core::WatchList& list) {
    return list.Empty() ? -1 : list.CurrentEntry()->interval;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string units = fuzz::UnitsOf(data, size);
    core::WatchList list(OrdinalNameOrder);
    int nextIdentity = 0;
    std::size_t at = 0;
    while (at < units.size()) {
        const unsigned step = units[at++];
        const std::size_t end = std::min(units.find(fuzz::kPieceSeparator, at), units.size());
        const std::u16string text = units.substr(at, end - at);
        at = end + 1;
        const int index = static_cast<int>(step >> 3) % 40 - 4;  // a few outside the list too
        const std::vector<int> before = Identities(list);
        const int currentBefore = CurrentIdentity(list);
        const bool inside = index >= 0 && index < list.Count();

        switch (step & 7) {
        case 0:
        case 1: {
            const int id = nextIdentity++;
            const int position = list.Add({text, text, id, 0, 0});
            FUZZ_CHECK(list.At(position).interval == id && list.Current() == position);
            FUZZ_CHECK(list.At(position).name == core::BlankOutFieldBreaks(text));
            FUZZ_CHECK(position + 1 == list.Count() || OrdinalNameOrder(list.At(position).name, list.At(position + 1).name) < 0);
            FUZZ_CHECK(Without(Identities(list), id) == before);
            break;
        }
        case 2: {
            const int id = inside ? list.At(index).interval : -1;
            const int position = list.Rename(index, text);
            if (!inside) {
                FUZZ_CHECK(position == core::kNoEntry && Identities(list) == before);
                break;
            }
            FUZZ_CHECK(list.At(position).interval == id && list.At(position).name == core::BlankOutFieldBreaks(text));
            FUZZ_CHECK(Without(Identities(list), id) == Without(before, id));
            FUZZ_CHECK(CurrentIdentity(list) == currentBefore);
            break;
        }
        case 3: {
            const int current = list.Current();
            FUZZ_CHECK(list.DeleteCurrent() == !before.empty());
            if (before.empty()) break;
            FUZZ_CHECK(Identities(list) == Without(before, currentBefore));
            FUZZ_CHECK(list.Empty() || list.Current() == std::min(current, list.Count() - 1));
            break;
        }
        case 4: {
            const core::WatchEntry old = inside ? list.At(index) : core::WatchEntry{};
            const int threshold = text.empty() ? 0 : text[0];
            const bool changed = list.Change(index, text, old.interval, 1, threshold);
            FUZZ_CHECK(Identities(list) == before && CurrentIdentity(list) == currentBefore);
            if (!inside) {
                FUZZ_CHECK(!changed);
                break;
            }
            const core::WatchEntry now = list.At(index);
            FUZZ_CHECK(now.name == old.name && now.address == core::BlankOutFieldBreaks(text));
            FUZZ_CHECK(changed == !(now == old));
            break;
        }
        default:
            list.MakeCurrent(index);
            FUZZ_CHECK(Identities(list) == before);
            FUZZ_CHECK(inside ? list.Current() == index : CurrentIdentity(list) == currentBefore);
            break;
        }
        CheckInvariants(list);
    }
    return 0;
}
