#include "watchlist/watch_list_drop.h"

#include "watchlist/add_watch_entry.h"
#include "watchlist/field_breaks.h"
#include "watchlist/get_field.h"
#include "watchlist/not_an_address_message.h"
#include "watchlist/watch_list_store.h"

#include <windows.h>

namespace orvelle::watchlist {
namespace {

constexpr int kDroppedInterval = 1;        // "stündlich"
constexpr int kDroppedAlarmType = 1;       // "Eintrag und Seite sofort im Browser öffnen"
constexpr int kDroppedAlarmThreshold = 1;  // "geringen Änderungen"

std::wstring RemoveEvery(const std::wstring& text, const std::wstring& part) {
    std::wstring result;
    size_t start = 0;
    for (size_t found; (found = text.find(part, start)) != std::wstring::npos;
         start = found + part.size()) {
        result.append(text, start, found - start);
    }
    result.append(text, start, std::wstring::npos);
    return result;
}

std::wstring LowerCase(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

std::wstring DeriveEntryName(const std::wstring& address) {
    const std::wstring bare = RemoveEvery(RemoveEvery(LowerCase(address), L"ftp://"), L"http://");
    return GetField(bare, 1, L"/", false);
}

void AdressSelectList_OLEDragDrop(const EntryEditor& editor,
                                  const std::optional<std::wstring>& droppedText) {
    if (!droppedText) {
        ShowNotAnInternetAddress(editor.list);
        return;
    }
    const std::wstring address = BlankOutFieldBreaks(CutAtLineBreak(*droppedText));
    AddWatchEntry(editor, DeriveEntryName(address), address, kDroppedInterval, kDroppedAlarmType,
                  kDroppedAlarmThreshold);
    SaveWatchList(editor.list);
}

}  // namespace orvelle::watchlist
