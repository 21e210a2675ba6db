#include "watchlist/watch_list_store.h"

#include "settings/scrambler.h"
#include "settings/settings_store.h"
#include "watchlist/add_watch_entry.h"
#include "watchlist/entry_details.h"
#include "watchlist/row_tags.h"
#include "watchlist/sorted_rows.h"

#include <commctrl.h>

#include <cwchar>
#include <iterator>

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

// Name and details with one message to the list view: storing follows every change.
void AppendRecord(std::wstring& text, HWND list, int row) {
    wchar_t name[256];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = name;
    item.cchTextMax = static_cast<int>(std::size(name));
    if (!ListView_GetItem(list, &item)) return;
    // The list view may point pszText at its own copy instead of filling the buffer.
    const size_t length = wcslen(item.pszText);
    if (item.pszText == name && length + 1 >= std::size(name)) {
        text += RowName(list, row);  // a name longer than the buffer
    } else {
        text.append(item.pszText, length);
    }
    text += kFieldSeparator;
    text += TagDetails(item.lParam);
}

}  // namespace

std::wstring WatchListText(HWND list) {
    std::wstring text;
    const int count = RowCount(list);
    for (int row = 0; row < count; ++row) {
        if (row > 0) text += kRecordSeparator;
        AppendRecord(text, list, row);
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
    std::vector<NamedDetails> rows;
    rows.reserve(entries.size());
    for (const WatchEntry& entry : entries) {
        rows.push_back({entry.name, ComposeEntryDetails(entry.address, entry.interval,
                                                        entry.alarmType, entry.alarmThreshold)});
    }
    int lastRow = -1;
    {
        RedrawPause pause(editor.list);
        lastRow = InsertSortedRows(editor.list, rows);
    }
    // As if each record had been added in turn: the last one is current. Only it is shown;
    // every row in between would be current for a moment only.
    if (lastRow >= 0) {
        ShowAddedEntry(editor, lastRow);
    } else {
        ShowCurrentEntry(editor);
    }
}

}  // namespace orvelle::watchlist
