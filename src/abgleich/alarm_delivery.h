#pragma once
// Alarms by e-mail and push. A check stores, with its result, one row per alarm and channel it
// goes out on (the mail account, each push address); after the pass the rows are sent, each
// channel on its own, so that a mail server that is down never holds back a push, nor the other
// way round. What could not be sent waits for the next pass, for a day at most; a failure and a
// message dropped are said in a notice and in the report.
//
// Nothing twice: a row is marked "sending" in the database before its message leaves and deleted
// once the server took it. A run that ends in between (a kill, a crash, a log-off) leaves the mark,
// and the next delivery drops such a row with a word instead of sending it once more. Deliveries
// of two runs take turns (a mutex of the user's), so a row found "sending" is never one that is
// still under way.
#include "abgleich/alarm_settings.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"
#include "check/outgoing_alarm.h"

#include <functional>
#include <string>
#include <vector>

namespace orvelle::abgleich {

// The rows an alarm of a page gets: none for a kind of alarm the user does not send, one for the
// mail when a server and a recipient are set, one per push address.
std::vector<check::OutgoingAlarm> OutgoingAlarmsOf(const AlarmSettings& settings, const std::u16string& page,
                                                   const check::Alarm& alarm, const std::u16string& entryName,
                                                   const std::u16string& address, std::int64_t now);

struct DeliveryOutcome {
    std::vector<Notice> notices;  // failures and dropped messages, for the icon
    bool reportChanged = false;   // the report's lines about sending are out of date
};

// Sends what waits, oldest first. goOn: asked before each message; false stops (the program is
// ending), and what is left waits. Blocks while servers answer: call it off the window's thread.
DeliveryOutcome DeliverAlarms(const PageStore& store, const std::function<bool()>& goOn);

}  // namespace orvelle::abgleich
