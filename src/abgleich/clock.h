#pragma once
// The wall clock as the companion stores it (seconds since 1970, UTC) and as the user reads it.
#include <cstdint>
#include <string>

namespace orvelle::abgleich {

std::int64_t UnixNow();
// "13.12.2026 14:05" in the user's time zone.
std::u16string LocalTimeText(std::int64_t unixSeconds);

}  // namespace orvelle::abgleich
