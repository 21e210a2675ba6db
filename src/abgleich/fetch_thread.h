#pragma once
// The thread on which a fetcher's blocking WinHTTP calls run, one request after the other. One
// thread serves a fetcher's many requests: under Wine, starting and ending a thread costs more
// than a request to a server that answers "not modified". A request whose caller gave up may
// block its thread until WinHTTP's own time-out; that thread is retired, ends once the request
// does, and the fetcher starts another for its next request.
#include <windows.h>

#include <deque>
#include <functional>
#include <memory>

namespace orvelle::abgleich {

class FetchThread {
public:
    // Null when no thread could be started.
    static std::shared_ptr<FetchThread> Start();

    // Runs the job on the thread once the jobs posted before it ended; false when the thread was
    // retired. A job must not throw.
    bool Post(std::function<void()> job);
    // The thread ends after the jobs posted so far, and takes no more.
    void Retire();

private:
    FetchThread() = default;
    static DWORD WINAPI Main(void* state);
    void Loop();

    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT;
    std::deque<std::function<void()>> jobs_;
    bool retired_ = false;
};

}  // namespace orvelle::abgleich
