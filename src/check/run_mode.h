#pragma once
// How the companion was started.
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

enum class RunMode {
    Background,  // no argument: stays in the notification area and checks what is due
    DueOnce,     // /EINMAL: checks every entry that is due, then ends
    AllNow,      // /JETZT: checks every entry, due or not, then ends
    Settings,    // /EINSTELLUNGEN: opens the settings window alone
    Unknown,     // anything else: the program says how to start it and ends
};

// The arguments after the program's name; the switches in any case, with "/" or "-".
RunMode ParseRunMode(const std::vector<std::u16string>& arguments);

}  // namespace orvelle::check
