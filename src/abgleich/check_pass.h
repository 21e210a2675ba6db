#pragma once
// One pass over the watch list as Orvelle stored it: fetches the pages that are due (or all),
// up to eight at once over different hosts, compares, stores, raises the alarms the entries ask
// for, and writes the report. Only the pages under way are held in memory.
#include "abgleich/http_fetcher.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"
#include "check/page_check.h"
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

// A page whose state holds notices not yet shown (see CheckPass::LeaveNoticesStored).
struct PageWithNotices {
    std::u16string key;
    check::WebAddress address;
    std::u16string name;  // of the page's first entry
};

struct PassResult {
    bool completed = true;                // false when the pass stopped early
    std::vector<PageWithNotices> withNotices;  // LeaveNoticesStored: where notices wait
    std::vector<std::u16string> unsaved;  // keys of the pages whose result could not be stored
    bool reportFailed = false;
};

class CheckPass {
public:
    CheckPass(const PageStore& store, NoticeSink notify, Pause pause);

    // all: every page, due or not. onlyPage: the key of the one page to check, or empty for all.
    PassResult Run(bool all, const std::u16string& onlyPage = {});
    // Called from the pass's threads after each page's check was stored.
    void OnPageChecked(std::function<void(const std::u16string& key)> handler) { pageChecked_ = std::move(handler); }
    // The pages' notices are stored as pending and not raised by the pass: the caller shows them
    // after it and takes each out of its page's state once it was shown (stored_notices.h), so
    // that a run ending in between leaves them to the next run.
    void LeaveNoticesStored() { leaveStored_ = true; }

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
    // Notices stored by a run that ended before it could show them.
    void RaisePending(const Job& job);
    void RaiseAndClear(const check::WatchedPage& page, check::PageState state);
    int DrawJitter();

    const PageStore& store_;
    NoticeSink notify_;
    Pause pause_;
    std::function<void(const std::u16string&)> pageChecked_;
    core::RandomGenerator random_;
    const std::vector<core::WatchEntry>* entries_ = nullptr;  // the list of the pass under way
    std::mutex mutex_;                                        // guards notify_, random_, unsaved_
    std::vector<std::u16string> unsaved_, unsavedNames_;
    bool leaveStored_ = false;
    std::vector<PageWithNotices> withNotices_;  // guarded by mutex_
    void NoteNotices(const check::WatchedPage& page);
};

}  // namespace orvelle::abgleich
