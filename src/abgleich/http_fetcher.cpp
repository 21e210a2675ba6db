#include "abgleich/http_fetcher.h"

#include "abgleich/system_proxy.h"
#include "abgleich/winhttp_error_text.h"
#include "product.h"

#include <utility>

namespace orvelle::abgleich {
namespace {

constexpr int kResolveTimeoutMs = 15'000;
constexpr int kConnectTimeoutMs = 15'000;
constexpr int kSendTimeoutMs = 30'000;
constexpr int kReceiveTimeoutMs = 30'000;

class Handle {
public:
    explicit Handle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~Handle() {
        if (handle_) WinHttpCloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HINTERNET get() const { return handle_; }
    void release() { handle_ = nullptr; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

HttpResponse Failure(std::wstring error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

HttpResponse LastErrorFailure() { return Failure(WinHttpErrorText(GetLastError())); }

// A header's value; empty when the response has none.
std::wstring QueryHeader(HINTERNET request, DWORD header) {
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, header, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (!WinHttpQueryHeaders(request, header, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &bytes,
                             WINHTTP_NO_HEADER_INDEX))
        return {};
    value.resize(bytes / sizeof(wchar_t));
    return value;
}

DWORD StatusCode(HINTERNET request) {
    DWORD status = 0, bytes = sizeof(status);
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &bytes, WINHTTP_NO_HEADER_INDEX);
    return status;
}

// The strongest scheme both sides know, for the proxy's request for a login.
DWORD ChosenAuthScheme(DWORD supported) {
    for (DWORD scheme : {WINHTTP_AUTH_SCHEME_NEGOTIATE, WINHTTP_AUTH_SCHEME_NTLM, WINHTTP_AUTH_SCHEME_DIGEST,
                         WINHTTP_AUTH_SCHEME_BASIC})
        if (supported & scheme) return scheme;
    return 0;
}

bool ReadBody(HINTERNET request, std::string& body) {
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) return false;
        if (available == 0) return true;
        const std::size_t room = kMaxPageBytes - body.size();
        const std::size_t offset = body.size();
        body.resize(offset + std::min<std::size_t>(available, room));
        DWORD read = 0;
        if (!WinHttpReadData(request, body.data() + offset, static_cast<DWORD>(body.size() - offset), &read)) return false;
        body.resize(offset + read);
        // The rest of a page beyond the limit is not read: what came is compared.
        if (body.size() >= kMaxPageBytes || read == 0) return true;
    }
}

struct Target {
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring path;
    bool secure = false;
};

bool CrackUrl(const std::wstring& url, Target& target) {
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) return false;
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    target.port = parts.nPort;
    target.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    target.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (target.path.empty() || target.path.front() != L'/') target.path.insert(0, L"/");
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return !target.host.empty();
}

}  // namespace

HttpFetcher::HttpFetcher(ProxySetting proxy) : proxy_(std::move(proxy)) {
    const std::wstring agent = L"Orvelle-Abgleich/" + std::to_wstring(product::kVersionMajor) + L"." +
                               std::to_wstring(product::kVersionMinor) + L"." + std::to_wstring(product::kVersionRevision);
    if (proxy_.server.empty())
        session_ = WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    else
        session_ = WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy_.server.c_str(), WINHTTP_NO_PROXY_BYPASS, 0);
    if (session_) WinHttpSetTimeouts(session_, kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs);
}

HttpFetcher::~HttpFetcher() {
    if (session_) WinHttpCloseHandle(session_);
}

void HttpFetcher::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    // Closing the handle makes a call that waits on it return with an error.
    if (request_) WinHttpCloseHandle(request_);
    request_ = nullptr;
}

HttpResponse HttpFetcher::Fetch(const HttpRequest& request) {
    if (!session_) return Failure(L"WinHTTP nicht verfügbar");
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return Failure(L"abgebrochen, weil das Programm endet");
    }
    Target target;
    if (!CrackUrl(request.url, target)) return Failure(L"ungültige Adresse");
    Handle connection(WinHttpConnect(session_, target.host.c_str(), target.port, 0));
    if (!connection) return LastErrorFailure();
    Handle handle(WinHttpOpenRequest(connection.get(), L"GET", target.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, target.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!handle) return LastErrorFailure();
    // Cancel may close the request from another thread; whoever closes it first, closes it once.
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return Failure(L"abgebrochen, weil das Programm endet");
        request_ = handle.get();
    }
    struct Unregister {
        HttpFetcher& fetcher;
        Handle& handle;
        ~Unregister() {
            std::lock_guard lock(fetcher.mutex_);
            if (fetcher.request_ == handle.get()) fetcher.request_ = nullptr;
            else handle.release();  // Cancel closed it
        }
    } unregister{*this, handle};

    DWORD redirects = kMaxRedirects;
    WinHttpSetOption(handle.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof(redirects));
    if (proxy_.server.empty()) ApplySystemProxy(session_, handle.get(), request.url);

    std::wstring headers = L"Accept: text/html, text/plain;q=0.9, */*;q=0.5\r\nAccept-Language: de, en;q=0.5\r\n";
    if (!request.etag.empty()) headers += L"If-None-Match: " + request.etag + L"\r\n";
    if (!request.lastModified.empty()) headers += L"If-Modified-Since: " + request.lastModified + L"\r\n";
    WinHttpAddRequestHeaders(handle.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                             WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);

    DWORD status = 0;
    bool loginSent = false;
    for (;;) {
        if (!WinHttpSendRequest(handle.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
            !WinHttpReceiveResponse(handle.get(), nullptr))
            return LastErrorFailure();
        status = StatusCode(handle.get());
        if (status != HTTP_STATUS_PROXY_AUTH_REQ || loginSent || proxy_.loginName.empty()) break;
        DWORD supported = 0, first = 0, target407 = 0;
        if (!WinHttpQueryAuthSchemes(handle.get(), &supported, &first, &target407)) break;
        const DWORD scheme = ChosenAuthScheme(supported);
        if (!scheme || !WinHttpSetCredentials(handle.get(), WINHTTP_AUTH_TARGET_PROXY, scheme, proxy_.loginName.c_str(),
                                              proxy_.password.c_str(), nullptr))
            break;
        loginSent = true;
    }

    HttpResponse response;
    response.status = status;
    if (status == HTTP_STATUS_NOT_MODIFIED) {
        response.kind = HttpResponse::Kind::NotModified;
        return response;
    }
    if (status < 200 || status > 299) {
        response.error = status >= 300 && status < 400 ? L"zu viele oder ungültige Weiterleitungen (HTTP-Status " +
                                                             std::to_wstring(status) + L")"
                         : status == HTTP_STATUS_PROXY_AUTH_REQ ? L"der Proxy verlangt eine Anmeldung (HTTP-Status 407)"
                                                                : L"HTTP-Status " + std::to_wstring(status);
        return response;
    }
    if (!ReadBody(handle.get(), response.body)) return LastErrorFailure();
    response.kind = HttpResponse::Kind::Ok;
    response.contentType = QueryHeader(handle.get(), WINHTTP_QUERY_CONTENT_TYPE);
    response.etag = QueryHeader(handle.get(), WINHTTP_QUERY_ETAG);
    response.lastModified = QueryHeader(handle.get(), WINHTTP_QUERY_LAST_MODIFIED);
    return response;
}

}  // namespace orvelle::abgleich
