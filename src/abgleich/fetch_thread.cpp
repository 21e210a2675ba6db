/*
 * Runs posted jobs one after another on a single worker thread. The thread holds its own
 * shared_ptr to the state, so the state lives until the loop returns. Post queues a job under the
 * SRW lock and wakes the loop; Retire turns away new jobs while the queued ones still run.
 */
#include "abgleich/fetch_thread.h"

#include <utility>

namespace orvelle::abgleich {

std::shared_ptr<FetchThread> FetchThread::Start() {
    // Plain new, since the constructor is private and make_shared cannot call it.
    std::shared_ptr<FetchThread> thread(new FetchThread);
    // The thread holds the state as long as it runs: the fetcher may be gone before it ends.
    auto* held = new std::shared_ptr<FetchThread>(thread);
    HANDLE handle = CreateThread(nullptr, 0, &FetchThread::Main, held, 0, nullptr);
    if (!handle) {
        delete held;
        return nullptr;
    }
    // Only the handle is closed; the thread runs on and nothing joins it.
    CloseHandle(handle);
    return thread;
}

bool FetchThread::Post(std::function<void()> job) {
    AcquireSRWLockExclusive(&lock_);
    const bool taken = !retired_;
    if (taken) jobs_.push_back(std::move(job));
    ReleaseSRWLockExclusive(&lock_);
    if (taken) WakeConditionVariable(&wake_);
    return taken;
}

void FetchThread::Retire() {
    AcquireSRWLockExclusive(&lock_);
    retired_ = true;
    ReleaseSRWLockExclusive(&lock_);
    WakeConditionVariable(&wake_);
}

DWORD WINAPI FetchThread::Main(void* state) {
    const std::unique_ptr<std::shared_ptr<FetchThread>> held(static_cast<std::shared_ptr<FetchThread>*>(state));
    (*held)->Loop();
    return 0;
}

void FetchThread::Loop() {
    for (;;) {
        AcquireSRWLockExclusive(&lock_);
        while (jobs_.empty() && !retired_) SleepConditionVariableSRW(&wake_, &lock_, INFINITE, 0);
        // The queue can be empty here only after Retire, so jobs queued before it still run before
        // the thread ends.
        if (jobs_.empty()) {
            ReleaseSRWLockExclusive(&lock_);
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ReleaseSRWLockExclusive(&lock_);
        job();
    }
}

}  // namespace orvelle::abgleich
