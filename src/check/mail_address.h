#pragma once
// Whether a text may stand as a mail address in a header and in SMTP's MAIL FROM and RCPT TO:
// "local@domain" in printable ASCII, without blanks, line breaks or the characters that delimit
// addresses in those places. Anything else is refused, never repaired: a CR or LF that reached
// the wire would start a header or an SMTP command of its own.
#include <string_view>

namespace orvelle::check {

bool IsMailAddress(std::u16string_view address);

}  // namespace orvelle::check
