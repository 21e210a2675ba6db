#pragma once
// One pass over the watch list as Orvelle stored it: fetches the pages that are due (or all),
// compares, stores, raises the alarms the entries ask for, and writes the report.
#include "abgleich/http_fetcher.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"
#include "check/host_spacing.h"
#include "check/page_check.h"
#include "check/watched_pages.h"
#include "core/random_generator.h"
#include "core/watch_entry.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace orvelle::abgleich {

// Waits the milliseconds; false when the program is ending and the pass should stop.
using Pause = std::function<bool(DWORD milliseconds)>;

class CheckPass {
public:
    CheckPass(const PageStore& store, NoticeSink notify, Pause pause);

    // all: every page, due or not. False when the pass stopped early.
    bool Run(bool all);

private:
    // Keeps requests to one host apart; false when the program is ending.
    bool WaitForHost(const check::WatchedPage& page);
    void CheckPage(const check::WatchedPage& page, const std::vector<core::WatchEntry>& entries, HttpFetcher& fetcher);
    void RaiseAlarms(const check::WatchedPage& page, const std::vector<core::WatchEntry>& entries,
                     const std::vector<check::Alarm>& alarms);

    const PageStore& store_;
    NoticeSink notify_;
    Pause pause_;
    check::HostSpacing spacing_;
    core::RandomGenerator random_;
};

}  // namespace orvelle::abgleich
