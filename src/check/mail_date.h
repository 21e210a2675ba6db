#pragma once
// The date of a mail's Date header (RFC 5322), in UTC: "Mon, 14 Dec 2026 02:35:40 +0000".
#include <cstdint>
#include <string>

namespace orvelle::check {

std::string MailDate(std::int64_t secondsSince1970);

}  // namespace orvelle::check
