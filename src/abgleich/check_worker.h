#pragma once
// The background instance's second thread: it runs the checks and the other work on the data
// folder one job after the other, so that the notification-area menu never waits for the
// network.
#include "abgleich/check_pass.h"
#include "abgleich/notice.h"
#include "abgleich/page_store.h"

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orvelle::abgleich {

class CheckWorker {
public:
    enum class Job {
        CheckDue,      // the minute's check of what is due
        CheckAll,      // "Jetzt prüfen"
        ShowReport,    // "Bericht anzeigen"
        MarkAllSeen,   // "Alle Änderungen als gesehen markieren"
        ShowChange,    // a click on a change's notification: the report, then the change counts as seen
        CheckEntry,    // Orvelle's "Manueller Abgleich": the page of this watch-list address, now
        EntrySeen,     // Orvelle opened this watch-list address: its change counts as seen
        ReadStates,    // nothing but the handler after every job
        NoticesShown,  // notices of a pass reached the screen: out of their pages' states
    };

    CheckWorker(const PageStore& store, NoticeSink notify);
    ~CheckWorker();
    CheckWorker(const CheckWorker&) = delete;
    CheckWorker& operator=(const CheckWorker&) = delete;

    bool Start();
    // Called on the worker's thread after every job, the data folder still held; and from the
    // pass's threads after each page's check was stored.
    void OnJobDone(std::function<void(Job)> handler) { jobDone_ = std::move(handler); }
    void OnPageChecked(std::function<void(const std::u16string& key)> handler) { pass_.OnPageChecked(std::move(handler)); }
    // A CheckDue while one is waiting is dropped; every other job is queued.
    void Post(Job job, std::u16string page = {});
    // Asks the thread to stop after its current step and waits up to the milliseconds for it.
    // True when it ended.
    bool Stop(DWORD milliseconds);

private:
    struct Task {
        Job job;
        std::u16string page;
    };
    static DWORD WINAPI ThreadMain(void* self);
    void Loop();
    void Do(const Task& task);
    // Orvelle names an address of its list; only such an address is checked or marked seen.
    void OrvelleAsked(const Task& task);
    // Waits the milliseconds unless the worker is stopping; false when it is.
    bool Pause(DWORD milliseconds);
    PassResult RunPass(bool all, const std::u16string& onlyPage = {});
    // Hands the notices the pass left stored to notify_, each once while it waits to be shown.
    void ShowStoredNotices(const std::vector<PageWithNotices>& pages);
    // From any thread, once the notice was shown.
    void NoticeShown(const std::u16string& key, const check::PendingNotice& notice);
    void ClearShownNotices();

    const PageStore& store_;
    NoticeSink notify_;
    CheckPass pass_;
    std::function<void(Job)> jobDone_;
    HANDLE thread_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    struct PageNotice {
        std::u16string key;
        check::PendingNotice notice;
        bool operator==(const PageNotice&) const = default;
    };
    std::vector<PageNotice> inFlight_;  // handed on, not yet out of the states; the worker's thread only
    std::vector<PageNotice> shown_;     // guarded by mutex_
};

}  // namespace orvelle::abgleich
