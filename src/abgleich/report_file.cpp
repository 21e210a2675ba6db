#include "abgleich/report_file.h"

#include "abgleich/atomic_file.h"
#include "abgleich/clock.h"
#include "abgleich/data_folder.h"
#include "check/report_html.h"
#include "check/utf8_bytes.h"
#include "check/watched_pages.h"

#include <map>

namespace orvelle::abgleich {

std::wstring ReportPath(const PageStore& store) { return JoinPath(store.DataFolder(), L"bericht.htm"); }

std::wstring WriteReport(const PageStore& store, const std::vector<core::WatchEntry>& entries) {
    std::vector<check::ReportEntry> rows(entries.size());
    for (const check::WatchedPage& page : check::GroupByPage(entries)) {
        const PageRecord record = store.LoadRecord(page.key);
        const check::StoredTexts texts = record.haveFetchedText ? store.LoadTexts(page.key, record.state).value_or(check::StoredTexts{})
                                                                : check::StoredTexts{};
        for (std::size_t i = 0; i < page.entries.size(); ++i) {
            check::ReportEntry& row = rows[page.entries[i]];
            const core::WatchEntry& entry = entries[page.entries[i]];
            row.name = entry.name;
            row.address = entry.address;
            if (page.address.kind == check::AddressKind::Web) row.link = page.address.url;
            if (record.state.lastCheck) row.lastCheck = LocalTimeText(record.state.lastCheck);
            row.state = record.state;
            row.notes = page.choices[i].notes;
            row.seenText = texts.seen;
            row.fetchedText = texts.fetched;
        }
    }
    const std::wstring path = ReportPath(store);
    if (!WriteFileAtomically(path, check::ToUtf8(check::ComposeReport(rows, LocalTimeText(UnixNow()))))) return {};
    return path;
}

}  // namespace orvelle::abgleich
