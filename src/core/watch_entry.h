#pragma once
// One watched address as the stored list holds it.
#include <string>

namespace orvelle::core {

// The three numbers are positions in the choice lists (from 0). A number read from the store is
// kept as stored even when its list has no such position, so that reading never loses data.
struct WatchEntry {
    std::u16string name;
    std::u16string address;
    int interval = 0;
    int alarmType = 0;
    int alarmThreshold = 0;

    bool operator==(const WatchEntry&) const = default;
};

}  // namespace orvelle::core
