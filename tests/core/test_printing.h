#pragma once
// What failure messages show: UTF-16 texts (streams take no std::u16string since C++20) the way
// GoogleTest prints values, u"..." with escapes for what is not plain ASCII, and list entries
// field by field.
#include "core/watch_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace orvelle::core {

namespace testing {

inline std::string Shown(std::u16string_view text) {
    return ::testing::PrintToString(std::u16string(text));
}

}  // namespace testing

// Found by GoogleTest through the entry's namespace.
inline void PrintTo(const WatchEntry& entry, std::ostream* os) {
    *os << "{" << testing::Shown(entry.name) << ", " << testing::Shown(entry.address) << ", "
        << entry.interval << ", " << entry.alarmType << ", " << entry.alarmThreshold << "}";
}

}  // namespace orvelle::core
