#pragma once
// The fixed items of the three choice lists; an entry stores the position of its choice.
#include "watchlist/entry_editor.h"

#include <array>

namespace orvelle::watchlist {

inline constexpr std::array<const wchar_t*, 5> kIntervalItems = {
    L"jede Minute", L"stündlich", L"täglich", L"einmal die Woche", L"einmal jeden Monat"};
inline constexpr std::array<const wchar_t*, 2> kAlarmTypeItems = {
    L"nur Eintrag in Überwachungsliste", L"Eintrag und Seite sofort im Browser öffnen"};
inline constexpr std::array<const wchar_t*, 3> kAlarmThresholdItems = {
    L"jeglichen Änderungen", L"geringen Änderungen", L"großen Änderungen"};

// Appends the items to IntervalList, AlarmtypList and AlarmBeiList and selects the first of each.
void FillChoiceLists(const EntryEditor& editor);

}  // namespace orvelle::watchlist
