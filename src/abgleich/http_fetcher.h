#pragma once
// Fetching one page over http or https with WinHTTP: a conditional GET with the stored
// validators, redirects followed (10 at most), through the stored HTTP proxy or else the
// system's proxy settings. Every fetch is bounded: time-outs for each step, a whole-page
// deadline, 64 MB of page at most, 64 KB of response headers; and Cancel() ends it from another
// thread.
//
// WinHTTP's synchronous calls run on a thread of the fetcher's own (fetch_thread.h), and the
// caller waits for their results with the deadline and the cancel in view. Under Wine, closing a
// request's handle does not end a call blocked on its socket, nor does the whole-page deadline
// end a server that trickles; a transfer given up is left to end on its own time-out, its
// results unread, and the next fetch runs on a new thread.
#include "check/url_parts.h"

#include <windows.h>
#include <winhttp.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orvelle::abgleich {

class ConnectionHandles;
class FetchThread;

inline constexpr std::size_t kMaxPageBytes = 64 * 1024 * 1024;
inline constexpr DWORD kMaxRedirects = 10;

// Receives the page's bytes as they arrive, on the thread that called Fetch.
class BodySink {
public:
    virtual ~BodySink() = default;
    virtual void Begin(const std::wstring& contentType) = 0;
    virtual void Append(std::string_view bytes) = 0;
};

struct HttpRequest {
    std::wstring url;           // the whole address, for the system's proxy settings
    check::UrlParts parts;      // what is asked for, and from where
    std::wstring etag;          // sent as If-None-Match when not empty
    std::wstring lastModified;  // sent as If-Modified-Since when not empty
    BodySink* body = nullptr;   // receives the page of a 2xx answer
};

struct HttpResponse {
    enum class Kind { Ok, NotModified, Failed };
    Kind kind = Kind::Failed;
    DWORD status = 0;           // also Failed, when the server answered with an error status
    std::wstring contentType;
    std::wstring etag;
    std::wstring lastModified;
    bool truncated = false;     // Ok: the page was longer than kMaxPageBytes; the rest was not read
    std::wstring error;         // Failed: why, in German
};

struct ProxySetting {
    std::wstring server;        // "host:port" of the stored HTTP proxy; empty: the system's settings
    std::wstring loginName;     // answers a proxy's request for a login (407)
    std::wstring password;
};

class HttpFetcher {
public:
    explicit HttpFetcher(ProxySetting proxy);
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    HttpResponse Fetch(const HttpRequest& request);
    // From any thread: the fetch under way ends within a fraction of a second as a failure, and
    // so does every later one.
    void Cancel();

private:
    ProxySetting proxy_;
    std::shared_ptr<void> session_;
    std::atomic<bool> cancelled_{false};
    // The thread of the fetches and the connection handles it keeps; used by the caller's thread.
    std::shared_ptr<FetchThread> thread_;
    std::shared_ptr<ConnectionHandles> connections_;
};

}  // namespace orvelle::abgleich
