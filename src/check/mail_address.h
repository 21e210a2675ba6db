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
// characters that would end the address in a mail header ("<>()[],;:\"\\"). Characters beyond
// ASCII are allowed: servers with SMTPUTF8 take them.
bool IsMailAddress(std::u16string_view address);

}  // namespace orvelle::check
