#include "check/host_spacing.h"

#include <algorithm>

namespace orvelle::check {
namespace {

std::u16string Lower(std::u16string_view host) {
    std::u16string lower(host);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return lower;
}

}  // namespace

std::int64_t HostSpacing::DelayBefore(std::u16string_view host, std::int64_t nowMilliseconds) const {
    const auto found = lastRequest_.find(Lower(host));
    if (found == lastRequest_.end()) return 0;
    // A clock turned back must not hold a host back for longer than the gap.
    const std::int64_t since = nowMilliseconds - found->second;
    return since < 0 ? kHostGapMilliseconds : std::max<std::int64_t>(0, kHostGapMilliseconds - since);
}

void HostSpacing::RecordRequest(std::u16string_view host, std::int64_t nowMilliseconds) {
    lastRequest_[Lower(host)] = nowMilliseconds;
}

}  // namespace orvelle::check
