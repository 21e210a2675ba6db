/*
 * Converts between the system clock (100-nanosecond steps since 1601, UTC) and whole Unix seconds,
 * and turns Unix seconds into day-and-minute text in the user's time zone.
 */
#include "abgleich/clock.h"

#include <windows.h>

#include <cwchar>

namespace orvelle::abgleich {
namespace {

// 100-nanosecond steps between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochAsFileTime = 116'444'736'000'000'000;
constexpr std::int64_t kFileTimeStepsPerSecond = 10'000'000;

}  // namespace

std::int64_t UnixNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // FILETIME splits the 64-bit step count into two 32-bit halves; they are joined here before
    // the epoch is moved to 1970.
    const std::int64_t steps = (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (steps - kUnixEpochAsFileTime) / kFileTimeStepsPerSecond;
}

std::u16string LocalTimeText(std::int64_t unixSeconds) {
    // The reverse of UnixNow: seconds back to steps since 1601.
    const std::int64_t steps = unixSeconds * kFileTimeStepsPerSecond + kUnixEpochAsFileTime;
    FILETIME utc{static_cast<DWORD>(steps & 0xFFFFFFFF), static_cast<DWORD>(steps >> 32)};
    SYSTEMTIME universal, local;
    // "?" when either conversion fails.
    if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return u"?";
    wchar_t text[32];
    std::swprintf(text, 32, L"%02u.%02u.%04u %02u:%02u", local.wDay, local.wMonth, local.wYear, local.wHour,
                  local.wMinute);
    return std::u16string(text, text + std::wcslen(text));
}

}  // namespace orvelle::abgleich
