#pragma once
// One pass over the watch list as Orvelle stored it: fetches the pages that are due (or all),
// up to eight at once over different hosts, compares, stores each check with the notices of the
// alarms its entries ask for, and writes the report. The pass shows none of those notices: its
// caller does after it and takes each out of its page's state once it was shown
// (stored_notices.h), so that a run ending in between leaves them to the next run. Only the
// pages under way are held in memory.
#include "abgleich/alarm_settings.h"
#include "abgleich/http_fetcher.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"
#include "check/page_check.h"
#include "check/pass_outcome_text.h"
#include "check/watched_pages.h"
#include "core/random_generator.h"
#include "core/watch_entry.h"

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orvelle::abgleich {

// Waits the milliseconds; false when the program is ending and the pass should stop.
using Pause = std::function<bool(DWORD milliseconds)>;

// A page whose state holds notices not yet shown.
struct PageWithNotices {
    std::u16string key;
    check::WebAddress address;
    std::u16string name;  // of the page's first entry
};

struct PassResult {
    bool completed = true;                // false when the pass stopped early
    std::vector<PageWithNotices> withNotices;  // where notices wait to be shown
    std::vector<std::u16string> unsaved;  // keys of the pages whose result could not be stored
    check::PassCounts counts;             // of the checks stored
    bool reportFailed = false;
};

class CheckPass {
public:
    CheckPass(const PageStore& store, NoticeSink notify, Pause pause);

    // all: every page, due or not. onlyPage: the key of the one page to check, or empty for all.
    PassResult Run(bool all, const std::u16string& onlyPage = {});
    // Called from the pass's threads after each page's check was stored.
    void OnPageChecked(std::function<void(const std::u16string& key)> handler) { pageChecked_ = std::move(handler); }

private:
    struct Job {
        const check::WatchedPage* page;
        PageRecord record;
    };
    class Workers;

    std::vector<Job> DueJobs(const std::vector<check::WatchedPage>& pages, bool all, std::int64_t now,
                             const std::u16string& onlyPage);
    // requestEnded: called as soon as the server is done with the page, before it is compared;
    // false when the pass is stopping, and the page is then left as it was.
    void CheckJob(const Job& job, HttpFetcher& fetcher, const std::function<bool()>& requestEnded);
    void Finish(const Job& job, check::PageCheck check);
    int DrawJitter();

    const PageStore& store_;
    NoticeSink notify_;
    Pause pause_;
    std::function<void(const std::u16string&)> pageChecked_;
    core::RandomGenerator random_;
    const std::vector<core::WatchEntry>* entries_ = nullptr;  // the list of the pass under way
    AlarmSettings alarmSettings_;                             // where its alarms go besides the icon
    std::mutex mutex_;                                        // guards notify_, random_, unsaved_
    std::vector<std::u16string> unsaved_, unsavedNames_;
    std::vector<PageWithNotices> withNotices_;  // guarded by mutex_
    check::PassCounts counts_;                  // guarded by mutex_
    void NoteNotices(const check::WatchedPage& page);
};

}  // namespace orvelle::abgleich
