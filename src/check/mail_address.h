#pragma once
// E-mail addresses as the settings window takes them: a plain "name@host.tld" each, several
// separated by commas or semicolons.
#include <string>
#include <string_view>
#include <vector>

namespace orvelle::check {

// The addresses of a list, blanks around each dropped, empty ones left out.
std::vector<std::u16string> SplitMailAddresses(std::u16string_view list);
// A local part and a domain of at least two labels, without blanks, control characters or the
// characters that would end the address in a mail header ("<>()[],;:\"\\"), in printable ASCII:
// the mail client speaks no SMTPUTF8. Anything else is refused, never repaired: a CR or LF that
// reached the wire would start a header or an SMTP command of its own.
bool IsMailAddress(std::u16string_view address);

}  // namespace orvelle::check
