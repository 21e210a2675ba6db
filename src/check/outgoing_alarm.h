#pragma once
// An alarm on its way to the user by e-mail or to one push address: what its message needs,
// kept until the message went out, so that a server that is down for a while loses nothing.
#include "check/page_check.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvelle::check {

enum class DeliveryChannel { Mail, Push };

struct OutgoingAlarm {
    enum class State { Waiting, Sending, Expired, Interrupted };

    std::int64_t id = 0;            // the database's; 0 before it is stored
    std::u16string page;            // the page's key
    DeliveryChannel channel = DeliveryChannel::Mail;
    std::u16string pushAddress;     // Push: where it goes
    std::int64_t created = 0;       // when the check raised the alarm (seconds since 1970, UTC)
    Alarm alarm{Alarm::Kind::Change, 0};  // its kind and facts; the entry's position is not kept
    std::u16string entryName;
    std::u16string address;         // the entry's address as the list holds it
    State state = State::Waiting;
    int attempts = 0;               // sends that failed
    std::u16string lastError;       // why the last one failed, in German
    std::int64_t droppedAt = 0;     // Expired, Interrupted: when

    bool operator==(const OutgoingAlarm&) const = default;
};

// A message that could not be sent is tried again on each pass for this long after its alarm,
// then dropped; a dropped one is named in the report for a week.
inline constexpr std::int64_t kDeliveryRetrySeconds = 86400;
inline constexpr std::int64_t kDroppedDeliveryShownSeconds = 7 * 86400;

}  // namespace orvelle::check
