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
#include <mutex>
#include <string>

namespace orvelle::abgleich {

class CheckWorker {
public:
    enum class Job {
        CheckDue,      // the minute's check of what is due
        CheckAll,      // "Jetzt prüfen"
        ShowReport,    // "Bericht anzeigen"
        MarkAllSeen,   // "Alle Änderungen als gesehen markieren"
        ShowChange,    // a click on a change's notification: the report, then the change counts as seen
    };

    CheckWorker(const PageStore& store, NoticeSink notify);
    ~CheckWorker();
    CheckWorker(const CheckWorker&) = delete;
    CheckWorker& operator=(const CheckWorker&) = delete;

    bool Start();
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
    // Waits the milliseconds unless the worker is stopping; false when it is.
    bool Pause(DWORD milliseconds);

    const PageStore& store_;
    NoticeSink notify_;
    CheckPass pass_;
    HANDLE thread_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
};

}  // namespace orvelle::abgleich
