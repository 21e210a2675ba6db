#pragma once
// What the user is told of alarms that did not go out by e-mail or push: a notice when a send
// failed for the first time or a message was dropped, and the report's lines beside the page.
#include "check/history_strip.h"
#include "check/outgoing_alarm.h"

#include <string>
#include <vector>

namespace orvelle::check {

struct DeliveryNoticeText {
    std::u16string title;
    std::u16string message;
};

// The notice for messages of one run that failed and wait for the next pass; the reason is the
// first one's (the rows of a run mostly share it: a server that is down).
DeliveryNoticeText FailedDeliveryNotice(const std::vector<OutgoingAlarm>& failed);
// The notice for rows dropped at the start of a delivery: all expired or all interrupted.
DeliveryNoticeText DroppedDeliveryNotice(const std::vector<OutgoingAlarm>& dropped);
// The report's line for a row that still waits after a failure, or was dropped.
std::u16string DeliveryReportNote(const OutgoingAlarm& alarm, const TimeText& timeText);

}  // namespace orvelle::check
