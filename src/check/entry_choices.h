#pragma once
// An entry's interval, alarm type and alarm threshold as the check uses them. Orvelle keeps any
// number it reads; a number outside its choice list counts as the list's plain default, and the
// report says so.
#include "core/watch_entry.h"

#include <string>
#include <vector>

namespace orvelle::check {

inline constexpr int kHourly = 1;              // "stündlich"
inline constexpr int kListEntryOnly = 0;       // "nur Eintrag in Überwachungsliste"
inline constexpr int kOpenInBrowser = 1;       // "Eintrag und Seite sofort im Browser öffnen"
inline constexpr int kAnyChange = 0;           // "jeglichen Änderungen"
inline constexpr int kSmallChanges = 1;        // "geringen Änderungen"
inline constexpr int kLargeChanges = 2;        // "großen Änderungen"

struct EntryChoices {
    int interval = kHourly;
    int alarmType = kListEntryOnly;
    int alarmThreshold = kAnyChange;
    // One German sentence for each number that was outside its list.
    std::vector<std::u16string> notes;
};

EntryChoices ChoicesOf(const core::WatchEntry& entry);

}  // namespace orvelle::check
