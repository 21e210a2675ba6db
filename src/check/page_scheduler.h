#pragma once
// The order in which a pass sends its requests: up to a few at once, never two at once to one
// host, and a gap between two requests to one host counted from the end of the first. A page
// whose host must wait never holds back a page whose host is ready: the next page handed out is
// the first in list order that may go now.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvelle::check {

inline constexpr std::size_t kRequestsAtOnce = 8;
// Between the end of one request to a host and the start of the next.
inline constexpr std::int64_t kHostGapMilliseconds = 2000;

class PageScheduler {
public:
    // hosts: each page's host, in list order (compared without case). gapMilliseconds: the
    // least time between the end of one request to a host and the start of the next.
    PageScheduler(const std::vector<std::u16string>& hosts, std::size_t slots, std::int64_t gapMilliseconds);

    // The page to start now, or none when no slot is free or every waiting page's host is busy
    // or within its gap.
    std::optional<std::size_t> Take(std::int64_t now);
    // The page's request ended; its host may go again after the gap.
    void Finish(std::size_t page, std::int64_t now);
    // Milliseconds until Take may hand out a page without any request ending first; no value
    // when only the end of a request under way can free one (or nothing waits).
    std::optional<std::int64_t> WaitBeforeNext(std::int64_t now) const;

    bool AllTaken() const { return waiting_ == 0; }
    bool AllFinished() const { return waiting_ == 0 && inFlight_ == 0; }

private:
    struct Host {
        bool busy = false;
        std::optional<std::int64_t> lastEnd;
        std::vector<std::size_t> pages;  // waiting, in list order
        std::size_t next = 0;            // first page of `pages` not handed out
    };
    bool Ready(const Host& host, std::int64_t now) const;

    std::vector<Host> hosts_;
    std::vector<std::size_t> hostOfPage_;
    std::size_t slots_;
    std::int64_t gap_;
    std::size_t waiting_ = 0;
    std::size_t inFlight_ = 0;
};

}  // namespace orvelle::check
