#pragma once
// The fixed items of the three choice lists; an entry stores the position of its choice.
#include <array>

namespace orvelle::core {

inline constexpr std::array<const char16_t*, 5> kIntervalItems = {
    u"jede Minute", u"stündlich", u"täglich", u"einmal die Woche", u"einmal jeden Monat"};
inline constexpr std::array<const char16_t*, 2> kAlarmTypeItems = {
    u"nur Eintrag in Überwachungsliste", u"Eintrag und Seite sofort im Browser öffnen"};
inline constexpr std::array<const char16_t*, 3> kAlarmThresholdItems = {
    u"jeglichen Änderungen", u"geringen Änderungen", u"großen Änderungen"};

// What a drop gives a new entry: "stündlich", "Eintrag und Seite sofort im Browser öffnen",
// "geringen Änderungen".
inline constexpr int kDroppedInterval = 1;
inline constexpr int kDroppedAlarmType = 1;
inline constexpr int kDroppedAlarmThreshold = 1;

}  // namespace orvelle::core
