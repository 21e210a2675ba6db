#pragma once
// Fetching one page over http or https with WinHTTP: a conditional GET with the stored
// validators, redirects followed (10 at most), time-outs, 5 MB at most, through the stored HTTP
// proxy or else the system's proxy settings.
#include <windows.h>
#include <winhttp.h>

#include <cstddef>
#include <mutex>
#include <string>

namespace orvelle::abgleich {

inline constexpr std::size_t kMaxPageBytes = 5 * 1024 * 1024;
inline constexpr DWORD kMaxRedirects = 10;

struct HttpRequest {
    std::wstring url;           // http:// or https://, percent-encoded, without fragment
    std::wstring etag;          // sent as If-None-Match when not empty
    std::wstring lastModified;  // sent as If-Modified-Since when not empty
};

struct HttpResponse {
    enum class Kind { Ok, NotModified, Failed };
    Kind kind = Kind::Failed;
    DWORD status = 0;
    std::string body;           // the first kMaxPageBytes bytes at most
    std::wstring contentType;
    std::wstring etag;
    std::wstring lastModified;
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
    // From another thread: the fetch under way, and every later one, ends at once as failed.
    void Cancel();

private:
    ProxySetting proxy_;
    HINTERNET session_ = nullptr;
    std::mutex mutex_;
    HINTERNET request_ = nullptr;  // the request under way, closed by Cancel
    bool cancelled_ = false;
};

}  // namespace orvelle::abgleich
