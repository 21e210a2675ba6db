#include "check/page_scheduler.h"

#include <algorithm>
#include <limits>
#include <map>

namespace orvelle::check {
namespace {

std::u16string Lower(std::u16string_view host) {
    std::u16string lower(host);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return lower;
}

}  // namespace

PageScheduler::PageScheduler(const std::vector<std::u16string>& hosts, std::size_t slots, std::int64_t gapMilliseconds)
    : hostOfPage_(hosts.size()), slots_(std::max<std::size_t>(slots, 1)), gap_(gapMilliseconds), waiting_(hosts.size()) {
    std::map<std::u16string, std::size_t> ids;
    for (std::size_t page = 0; page < hosts.size(); ++page) {
        const auto [found, added] = ids.emplace(Lower(hosts[page]), hosts_.size());
        if (added) hosts_.emplace_back();
        hostOfPage_[page] = found->second;
        hosts_[found->second].pages.push_back(page);
    }
}

bool PageScheduler::Ready(const Host& host, std::int64_t now) const {
    if (host.busy || host.next == host.pages.size()) return false;
    // A clock turned back counts as no time passed, never as a longer wait.
    return !host.lastEnd || now - *host.lastEnd >= gap_ || now < *host.lastEnd - gap_;
}

std::optional<std::size_t> PageScheduler::Take(std::int64_t now) {
    if (inFlight_ >= slots_) return std::nullopt;
    // The host whose next page stands first in the list; few hosts wait at a time in any list
    // that matters, and each is looked at once.
    Host* best = nullptr;
    for (Host& host : hosts_)
        if (Ready(host, now) && (!best || host.pages[host.next] < best->pages[best->next])) best = &host;
    if (!best) return std::nullopt;
    best->busy = true;
    --waiting_;
    ++inFlight_;
    return best->pages[best->next++];
}

void PageScheduler::Finish(std::size_t page, std::int64_t now) {
    Host& host = hosts_[hostOfPage_[page]];
    if (!host.busy) return;
    host.busy = false;
    host.lastEnd = now;
    --inFlight_;
}

std::optional<std::int64_t> PageScheduler::WaitBeforeNext(std::int64_t now) const {
    if (inFlight_ >= slots_) return std::nullopt;
    std::optional<std::int64_t> soonest;
    for (const Host& host : hosts_) {
        if (host.busy || host.next == host.pages.size()) continue;
        const std::int64_t wait = Ready(host, now) ? 0 : *host.lastEnd + gap_ - now;
        if (!soonest || wait < *soonest) soonest = wait;
    }
    return soonest;
}

}  // namespace orvelle::check
