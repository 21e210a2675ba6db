#include "watchlist/choice_lists.h"

namespace orvelle::watchlist {
namespace {

template <size_t N>
void Fill(HWND choiceList, const std::array<const wchar_t*, N>& items) {
    for (const wchar_t* item : items) {
        SendMessageW(choiceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageW(choiceList, CB_SETCURSEL, 0, 0);
}

}  // namespace

void FillChoiceLists(const EntryEditor& editor) {
    Fill(editor.interval, kIntervalItems);
    Fill(editor.alarmType, kAlarmTypeItems);
    Fill(editor.alarmThreshold, kAlarmThresholdItems);
}

}  // namespace orvelle::watchlist
