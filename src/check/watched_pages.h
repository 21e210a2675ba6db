#pragma once
// The watch list as the check sees it: one page per distinct address, with every entry that
// watches it. A page is fetched once per check, however many entries name it.
#include "check/entry_choices.h"
#include "check/web_address.h"
#include "core/watch_entry.h"

#include <string>
#include <vector>

namespace orvelle::check {

struct WatchedPage {
    std::u16string key;                  // Fnv1aHex of the fetched address: the data folder's name
    WebAddress address;
    std::vector<std::size_t> entries;    // positions in the watch list, in list order
    std::vector<EntryChoices> choices;   // of those entries, in the same order
    int interval = kHourly;              // the shortest interval among them
};

// In the order of each page's first entry. An address that is no internet address still makes
// a page (keyed by the address as written), so the report can say why it is not checked.
std::vector<WatchedPage> GroupByPage(const std::vector<core::WatchEntry>& entries);

}  // namespace orvelle::check
