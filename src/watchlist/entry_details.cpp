/*
 * Turns an entry's address and three numbers into one tab-separated details text, and reads such a
 * text back.
 */
#include "watchlist/entry_details.h"

#include "watchlist/get_field.h"
#include "watchlist/leading_number.h"

namespace orvelle::watchlist {

std::wstring ComposeEntryDetails(const std::wstring& address, int interval, int alarmType,
                                 int threshold) {
    // Address "x" with 3, 1 and 0 gives "x\t3\t1\t0".
    return address + kFieldSeparator + std::to_wstring(interval) + kFieldSeparator +
           std::to_wstring(alarmType) + kFieldSeparator + std::to_wstring(threshold);
}

WatchEntry ReadEntryDetails(const std::wstring& details) {
    const auto field = [&](int n) { return GetField(details, n, kFieldSeparator, false); };
    // The name is left empty here; the row keeps it beside the details.
    WatchEntry entry;
    entry.address = field(1);
    entry.interval = LeadingNumber(field(2));
    entry.alarmType = LeadingNumber(field(3));
    entry.alarmThreshold = LeadingNumber(field(4));
    return entry;
}

}  // namespace orvelle::watchlist
