#pragma once
// The connection handles of one fetch thread, kept for the hosts it asked last: WinHTTP looks a
// handle's host up once, and a host asked again (a redirect to it, another of its pages) is not
// looked up again. Used by one thread at a time.
#include <windows.h>
#include <winhttp.h>

#include <deque>
#include <memory>
#include <string>

namespace orvelle::abgleich {

class ConnectionHandles {
public:
    explicit ConnectionHandles(std::shared_ptr<void> session) : session_(std::move(session)) {}
    ~ConnectionHandles();
    ConnectionHandles(const ConnectionHandles&) = delete;
    ConnectionHandles& operator=(const ConnectionHandles&) = delete;

    // The handle for the host and port, owned here; null when WinHTTP refused (GetLastError says
    // why).
    HINTERNET For(const std::wstring& host, INTERNET_PORT port);

private:
    struct Kept {
        std::wstring host;
        INTERNET_PORT port;
        HINTERNET handle;
    };
    std::shared_ptr<void> session_;
    std::deque<Kept> kept_;  // the one asked last first
};

}  // namespace orvelle::abgleich
