/*
 * Reads up to four dot-separated decimal parts of one to three digits each, none above 255, and
 * accepts only when exactly four parts end the host.
 */
#include "check/ipv4_address.h"

namespace orvelle::check {

bool IsIpv4Address(std::u16string_view host) {
    for (int part = 1;; ++part) {
        std::size_t digits = 0;
        unsigned value = 0;
        // Reading up to a fourth digit makes "1234" fail as too long, instead of reading it as 123
        // followed by "4".
        while (digits < host.size() && digits < 4 && host[digits] >= u'0' && host[digits] <= u'9')
            value = value * 10 + static_cast<unsigned>(host[digits++] - u'0');
        if (digits == 0 || digits > 3 || value > 255) return false;
        host.remove_prefix(digits);
        if (host.empty()) return part == 4;
        if (host.front() != u'.' || part == 4) return false;
        host.remove_prefix(1);
    }
}

}  // namespace orvelle::check
