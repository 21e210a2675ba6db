#include "abgleich/connection_handles.h"

#include <algorithm>

namespace orvelle::abgleich {
namespace {

// A pass spreads a host's pages over its threads, so a thread sees few of them again soon.
constexpr std::size_t kKept = 16;

}  // namespace

ConnectionHandles::~ConnectionHandles() {
    for (const Kept& kept : kept_) WinHttpCloseHandle(kept.handle);
}

HINTERNET ConnectionHandles::For(const std::wstring& host, INTERNET_PORT port) {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.port == port && k.host == host; });
    if (found != kept_.end()) {
        std::rotate(kept_.begin(), found, found + 1);
        return kept_.front().handle;
    }
    HINTERNET handle = WinHttpConnect(session_.get(), host.c_str(), port, 0);
    if (!handle) return nullptr;
    if (kept_.size() == kKept) {
        WinHttpCloseHandle(kept_.back().handle);
        kept_.pop_back();
    }
    kept_.push_front({host, port, handle});
    return handle;
}

}  // namespace orvelle::abgleich
