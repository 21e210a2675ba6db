#pragma once
// The German title and text of the notification an alarm raises.
#include "check/page_check.h"

#include <string>
#include <string_view>

namespace orvelle::check {

struct AlarmText {
    std::u16string title;
    std::u16string message;
};

AlarmText TextOfAlarm(const Alarm& alarm, std::u16string_view entryName);

}  // namespace orvelle::check
