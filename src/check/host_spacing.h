#pragma once
// Keeps requests to one host apart, so that a watch list with many pages of one site never
// hammers it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orvelle::check {

inline constexpr std::int64_t kHostGapMilliseconds = 2000;

class HostSpacing {
public:
    // Milliseconds to wait before the next request to the host may go out (0: at once). Host
    // names are compared without case.
    std::int64_t DelayBefore(std::u16string_view host, std::int64_t nowMilliseconds) const;
    void RecordRequest(std::u16string_view host, std::int64_t nowMilliseconds);

private:
    std::map<std::u16string, std::int64_t> lastRequest_;
};

}  // namespace orvelle::check
