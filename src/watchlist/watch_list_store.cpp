#include "watchlist/watch_list_store.h"

#include "settings/scrambler.h"
#include "settings/settings_store.h"
#include "watchlist/add_watch_entry.h"
#include "watchlist/entry_details.h"
#include "watchlist/row_tags.h"
#include "watchlist/sorted_rows.h"

namespace orvelle::watchlist {
namespace {

constexpr wchar_t kRecordSeparator = L'\r';

// Ten thousand rows would otherwise be painted one by one as they arrive.
class RedrawPause {
public:
    explicit RedrawPause(HWND window) : window_(window) { SendMessageW(window_, WM_SETREDRAW, FALSE, 0); }
    ~RedrawPause() {
        SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window_, nullptr, TRUE);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    HWND window_;
};

WatchEntry ParseRecord(const std::wstring& record) {
    const size_t nameEnd = record.find(kFieldSeparator[0]);
    WatchEntry entry = ReadEntryDetails(
        nameEnd == std::wstring::npos ? std::wstring() : record.substr(nameEnd + 1));
    entry.name = record.substr(0, nameEnd);
    return entry;
}

}  // namespace

std::wstring WatchListText(HWND list) {
    std::wstring text;
    const int count = RowCount(list);
    for (int row = 0; row < count; ++row) {
        if (row > 0) text += kRecordSeparator;
        text += RowName(list, row);
        text += kFieldSeparator;
        text += RowDetails(list, row);
    }
    return text;
}

std::vector<WatchEntry> ParseWatchListText(const std::wstring& text) {
    std::vector<WatchEntry> entries;
    if (text.empty()) return entries;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(kRecordSeparator, start);
        entries.push_back(ParseRecord(text.substr(start, end - start)));
        if (end == std::wstring::npos) return entries;
        start = end + 1;
    }
}

void SaveWatchList(HWND list) {
    settings::SaveValue(kTrackListKey, settings::ScrambleText(WatchListText(list)));
}

void LoadWatchList(const EntryEditor& editor) {
    const auto entries =
        ParseWatchListText(settings::UnscrambleText(settings::GetValue(kTrackListKey, L"")));
    // Only the last record's row is made current and shown: every row in between would
    // be current for a moment only, at the cost of a repaint of the editor each.
    int lastRow = -1;
    {
        RedrawPause pause(editor.list);
        for (const WatchEntry& entry : entries) {
            lastRow = InsertSortedRow(editor.list, entry.name,
                                      ComposeEntryDetails(entry.address, entry.interval,
                                                          entry.alarmType, entry.alarmThreshold));
        }
    }
    if (lastRow >= 0) {
        ShowAddedEntry(editor, lastRow);
    } else {
        ShowCurrentEntry(editor);
    }
}

}  // namespace orvelle::watchlist
