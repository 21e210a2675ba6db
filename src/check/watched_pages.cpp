/*
 * Groups watch entries into pages keyed by a hash of the address to fetch. Entries whose addresses
 * differ only in their fragment share one page, which records their list positions, their choices
 * and the shortest interval among them.
 */
#include "check/watched_pages.h"

#include "check/due_rule.h"
#include "check/fnv1a_hex.h"

#include <map>

namespace orvelle::check {

std::vector<WatchedPage> GroupByPage(const std::vector<core::WatchEntry>& entries) {
    std::vector<WatchedPage> pages;
    std::map<std::u16string, std::size_t> byKey;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        WebAddress address = ParseWebAddress(entries[i].address);
        // A web or ftp address is keyed without its fragment, so "a#x" and "a#y" are fetched once;
        // an address that is no internet address is keyed by its typed text behind a fixed prefix.
        const std::u16string key = Fnv1aHex(address.kind == AddressKind::NotWeb
                                                ? u"keine Internet-Adresse: " + entries[i].address
                                                : std::u16string(WithoutFragment(address.url)));
        auto [found, added] = byKey.try_emplace(key, pages.size());
        if (added) pages.push_back({key, std::move(address), {}, {}, -1});
        WatchedPage& page = pages[found->second];
        page.entries.push_back(i);
        page.choices.push_back(ChoicesOf(entries[i]));
        const int interval = page.choices.back().interval;
        // A new page starts at interval -1, so its first entry always sets it; later entries
        // replace it only when IntervalSeconds rates theirs shorter.
        if (page.interval < 0 || IntervalSeconds(interval) < IntervalSeconds(page.interval)) page.interval = interval;
    }
    return pages;
}

}  // namespace orvelle::check
