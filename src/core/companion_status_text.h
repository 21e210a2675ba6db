#pragma once
// The German texts of Orvelle's status bar for what the companion reported: panel 1 the current
// entry's last check, panel 2 how many entries hold a change the user has not seen.
#include "core/companion_messages.h"

#include <string>

namespace orvelle::core::companion {

// A moment as the user's clock shows it; the caller turns the UTC seconds into it.
struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// "Zuletzt geprüft 13.12.2026 14:05: unverändert", "...: 1.234 Zeichen geändert",
// "...: Fehler: <reason>"; "Noch nicht geprüft" for an entry never checked.
std::u16string LastCheckText(const EntryStatus& status, const LocalTime& checked);
// Empty for none, "1 ungesehene Änderung", "3 ungesehene Änderungen".
std::u16string UnseenCountText(std::size_t count);

}  // namespace orvelle::core::companion
