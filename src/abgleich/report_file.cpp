#include "abgleich/report_file.h"

#include "abgleich/atomic_file.h"
#include "abgleich/clock.h"
#include "abgleich/data_folder.h"
#include "abgleich/old_data_import.h"
#include "check/delivery_text.h"
#include "check/jump_page.h"
#include "check/report_html.h"
#include "check/url_parts.h"
#include "check/utf8_bytes.h"
#include "check/watched_pages.h"
#include "runtime/wide_text.h"

#include <algorithm>

namespace orvelle::abgleich {

namespace {

constexpr wchar_t kReportName[] = L"bericht.htm";
constexpr wchar_t kJumpPageName[] = L"bericht-eintrag.htm";

// How long the report says that a page was taken over from the earlier version's folders.
constexpr std::int64_t kImportNoteSeconds = 30 * 86400;

// What the report says beside a page's result about how far its check can be trusted.
std::vector<std::u16string> StateNotes(const StoredState& stored, bool unsaved, std::int64_t now) {
    const check::PageState& state = stored.state;
    std::vector<std::u16string> notes;
    if (stored.importedAt > 0 && now - stored.importedAt < kImportNoteSeconds)
        notes.push_back(u"Aus den Dateien der früheren Version übernommen; diese liegen jetzt im Datenordner unter „" +
                        runtime::ToCoreText(kOldDataFolderName) + u"“.");
    if (unsaved) notes.push_back(u"Das Ergebnis der letzten Prüfung ließ sich nicht im Datenordner speichern.");
    if (state.truncated) notes.push_back(u"Die Seite ist länger: nur die ersten 64 MB geprüft.");
    // Said while the change it should have shown is unseen; seen, it no longer matters.
    if (state.browserOpenFailedAt && state.changeSize)
        notes.push_back(u"Die Seite ließ sich am " + LocalTimeText(state.browserOpenFailedAt) +
                        u" nicht im Browser öffnen; die Änderung steht hier.");
    if (state.historyReset)
        notes.push_back(u"Verlauf zurückgesetzt: die gespeicherten Daten der Seite fehlten oder waren beschädigt.");
    return notes;
}

// A link only for an address a check could ask for: one refused as invalid (port 0, no host)
// would lead the browser nowhere. A host beyond ASCII is the browser's to convert.
bool Linkable(const check::WebAddress& address) {
    if (address.kind != check::AddressKind::Web) return false;
    const auto keepHost = [](std::u16string_view host) { return std::optional<std::u16string>(host); };
    return check::ParseHttpUrl(address.url, keepHost).parts.has_value();
}

}  // namespace

std::wstring ReportPath(const PageStore& store) { return JoinPath(store.DataFolder(), kReportName); }

WrittenReport WriteReport(const PageStore& store, const std::vector<core::WatchEntry>& entries,
                          const std::vector<std::u16string>& unsaved) {
    std::vector<check::ReportEntry> rows(entries.size());
    const std::int64_t now = UnixNow();
    const std::int64_t droppedSince = now - check::kDroppedDeliveryShownSeconds;
    // Mostly none: asked once, not for each of a thousand pages.
    const std::vector<std::u16string> unsent = store.PagesWithDeliveryProblems(droppedSince);
    for (const check::WatchedPage& page : check::GroupByPage(entries)) {
        const StoredState stored = store.ReadState(page.key);
        const check::PageState& state = stored.state;
        const std::optional<std::u16string> change = state.changeSize ? store.LoadChangeHtml(page.key) : std::nullopt;
        // Only what the report shows, and how many there are: a page's history may hold hundreds.
        const std::vector<check::ChangeRecord> earlier = store.LoadEarlierChanges(page.key, check::kReportedEarlierChanges);
        const std::size_t earlierKept = earlier.size() < check::kReportedEarlierChanges ? earlier.size()
                                                                                         : store.CountEarlierChanges(page.key);
        std::vector<std::u16string> notes =
            StateNotes(stored, std::find(unsaved.begin(), unsaved.end(), page.key) != unsaved.end(), now);
        if (std::binary_search(unsent.begin(), unsent.end(), page.key))
            for (const check::OutgoingAlarm& problem : store.DeliveryProblems(page.key, droppedSince))
                notes.push_back(check::DeliveryReportNote(problem, LocalTimeText));
        for (std::size_t i = 0; i < page.entries.size(); ++i) {
            check::ReportEntry& row = rows[page.entries[i]];
            const core::WatchEntry& entry = entries[page.entries[i]];
            row.name = entry.name;
            row.address = entry.address;
            if (Linkable(page.address)) row.link = page.address.url;
            row.alarmThreshold = page.choices[i].alarmThreshold;
            row.key = page.key;
            row.state = state;
            row.notes = page.choices[i].notes;
            row.notes.insert(row.notes.end(), notes.begin(), notes.end());
            row.changeHtml = change;
            row.earlierChanges = earlier;
            row.earlierChangesKept = earlierKept;
        }
    }
    const std::wstring path = ReportPath(store);
    const std::u16string html = check::ComposeReport(rows, now, LocalTimeText);
    if (!WriteFileAtomically(path, check::ToUtf8(html))) return {};
    return {path, runtime::ToWideText(check::SingleChangeAnchor(rows))};
}

std::wstring WriteJumpPage(const std::wstring& reportPath, const std::wstring& anchor) {
    const std::size_t slash = reportPath.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : reportPath.substr(0, slash);
    const std::wstring name = reportPath.substr(slash == std::wstring::npos ? 0 : slash + 1);
    const std::wstring path = JoinPath(folder, kJumpPageName);
    const std::u16string page = check::JumpPage(runtime::ToCoreText(name), runtime::ToCoreText(anchor));
    return WriteFileAtomically(path, check::ToUtf8(page)) ? path : std::wstring();
}

}  // namespace orvelle::abgleich
