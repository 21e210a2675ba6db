/*
 * Fills the editor's three combo boxes from the core's fixed item arrays, each starting with its
 * first item selected.
 */
#include "watchlist/choice_lists.h"

#include "core/choice_lists.h"

#include <array>

namespace orvelle::watchlist {
namespace {

template <size_t N>
void Fill(HWND choiceList, const std::array<const char16_t*, N>& items) {
    for (const char16_t* item : items) {
        // Without CBS_SORT each item is added at the end, so its position equals its index in the
        // core array.
        SendMessageW(choiceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageW(choiceList, CB_SETCURSEL, 0, 0);
}

}  // namespace

void FillChoiceLists(const EntryEditor& editor) {
    Fill(editor.interval, core::kIntervalItems);
    Fill(editor.alarmType, core::kAlarmTypeItems);
    Fill(editor.alarmThreshold, core::kAlarmThresholdItems);
}

}  // namespace orvelle::watchlist
