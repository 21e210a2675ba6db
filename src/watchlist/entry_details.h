#pragma once
// The entry details a row keeps beside its name: address TAB interval TAB alarm type TAB
// alarm threshold.
#include "watchlist/watch_entry.h"

#include <string>

namespace orvelle::watchlist {

inline constexpr wchar_t kFieldSeparator[] = L"\t";

std::wstring ComposeEntryDetails(const std::wstring& address, int interval, int alarmType,
                                 int threshold);
// The address and the three numbers of the details (the name stays empty). Missing fields read
// as the empty text and 0; fields after the fourth are ignored.
WatchEntry ReadEntryDetails(const std::wstring& details);

}  // namespace orvelle::watchlist
