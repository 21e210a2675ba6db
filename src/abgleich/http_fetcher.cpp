#include "abgleich/http_fetcher.h"

#include "abgleich/connection_handles.h"
#include "abgleich/fetch_thread.h"
#include "abgleich/redirect_target.h"
#include "abgleich/system_proxy.h"
#include "check/ipv4_address.h"
#include "check/header_value.h"
#include "check/login_origin.h"
#include "abgleich/winhttp_error_text.h"
#include "abgleich/winhttp_session.h"
#include "runtime/wide_text.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace orvelle::abgleich {
namespace {

using Clock = std::chrono::steady_clock;

// From the request to the answer's last header line: a server that sends its head a line at a
// time, or so many lines that storing them costs minutes (Wine's WinHTTP compares each header
// with every one before it), is given up here.
constexpr auto kHeadDeadline = std::chrono::seconds(30);
// From the request to the page's last byte: a server that trickles keeps every single read
// within the receive time-out.
constexpr auto kPageDeadline = std::chrono::seconds(120);
constexpr DWORD kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kReadPiece = 64 * 1024;
// How far the fetch's thread may read ahead of the caller.
constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;
constexpr DWORD kCancelPollMs = 100;

constexpr wchar_t kIncomplete[] = L"unvollständig übertragen";

class Handle {
public:
    explicit Handle(HINTERNET handle = nullptr) : handle_(handle) {}
    ~Handle() {
        if (handle_) WinHttpCloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            if (handle_) WinHttpCloseHandle(handle_);
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

// status: the server's answer when it gave one (an error status), else 0.
HttpResponse Failure(std::wstring error, DWORD status = 0) {
    HttpResponse response;
    response.error = std::move(error);
    response.status = status;
    return response;
}

// The Content-Length as a number; none when it is missing or no plain decimal.
std::optional<std::uint64_t> ContentLength(HINTERNET request) {
    const std::wstring text = QueryHeader(request, WINHTTP_QUERY_CONTENT_LENGTH);
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    return text;
}

bool IsRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::wstring StatusText(DWORD status, bool viaProxy, bool proxyLoginSent, bool pageLoginSent) {
    const std::wstring code = L" (HTTP-Status " + std::to_wstring(status) + L")";
    if (status >= 300 && status < 400) return L"zu viele oder ungültige Weiterleitungen" + code;
    if (status == HTTP_STATUS_DENIED)
        return (pageLoginSent ? L"die Seite lehnt die Anmeldung der Adresse ab" : L"die Seite verlangt eine Anmeldung") + code;
    // Without a proxy on the way, a 407 can only come from the web server itself.
    if (status == HTTP_STATUS_PROXY_AUTH_REQ && viaProxy)
        return (proxyLoginSent ? L"der Proxy lehnt die Anmeldung ab" : L"der Proxy verlangt eine Anmeldung") + code;
    if (status == HTTP_STATUS_PROXY_AUTH_REQ) return L"die Seite verlangt eine Anmeldung" + code;
    if (status == HTTP_STATUS_NOT_FOUND) return L"die Seite wurde nicht gefunden" + code;
    if (status == HTTP_STATUS_GONE) return L"die Seite gibt es nicht mehr" + code;
    if (status == HTTP_STATUS_FORBIDDEN) return L"der Server verweigert den Zugriff" + code;
    if (status == 429) return L"der Server lehnt zu viele Anfragen ab" + code;
    if (status >= 500 && status < 600) return L"der Server meldet einen Fehler" + code;
    return L"HTTP-Status " + std::to_wstring(status);
}

// What the fetch's thread hands to the caller, and the caller's word that it gave up. Windows'
// own lock and condition variable: under Wine they wait in the process, where a mutex and
// condition variable of the C++ runtime ask the wine server at every hand-over.
struct Transfer {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
    bool headReady = false;       // head holds the answer's status and headers, or the failure
    HttpResponse head;
    std::deque<std::string> pieces;
    std::size_t queuedBytes = 0;
    bool done = false;            // nothing more comes; failure says why when the page is not whole
    std::wstring failure;
    bool truncated = false;
    bool givenUp = false;         // the caller returned: nothing is read any more

    // Waits until the condition holds or the milliseconds passed; the lock is held around it.
    template <typename Condition>
    void Wait(DWORD milliseconds, Condition condition) {
        if (!condition()) SleepConditionVariableSRW(&changed, &lock, milliseconds, 0);
    }
    template <typename Condition>
    void WaitUntil(Condition condition) {
        while (!condition()) SleepConditionVariableSRW(&changed, &lock, INFINITE, 0);
    }
};

class Locked {
public:
    explicit Locked(Transfer& transfer) : transfer_(transfer) { AcquireSRWLockExclusive(&transfer_.lock); }
    ~Locked() {
        if (held_) ReleaseSRWLockExclusive(&transfer_.lock);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    void Unlock() {
        ReleaseSRWLockExclusive(&transfer_.lock);
        held_ = false;
    }
    void Lock() {
        AcquireSRWLockExclusive(&transfer_.lock);
        held_ = true;
    }

private:
    Transfer& transfer_;
    bool held_ = true;
};

// One request and its answer, on the fetcher's thread, with blocking WinHTTP calls.
class Exchange {
public:
    Exchange(std::shared_ptr<Transfer> transfer, std::shared_ptr<void> session,
             std::shared_ptr<ConnectionHandles> connections, HttpRequest request, ProxySetting proxy)
        : transfer_(std::move(transfer)), session_(std::move(session)), connections_(std::move(connections)),
          request_(std::move(request)), proxy_(std::move(proxy)) {}

    void Run() noexcept {
        try {
            Exchanged();
        } catch (...) {
            Finish(L"zu wenig Speicher für die Seite");
        }
    }

private:
    void Exchanged() {
        // Each redirect is a request of its own (redirect_target.h); the last one's answer counts.
        check::UrlParts asked = request_.parts;
        Handle request;
        bool viaProxy = false, decompresses = false;
        Logins logins;
        std::optional<DWORD> status;
        for (DWORD redirects = 0;; ++redirects) {
            request = Handle();
            HINTERNET connection =
                connections_->For(runtime::ToWideText(asked.host), static_cast<INTERNET_PORT>(asked.port));
            if (!connection) return Finish(WinHttpErrorText(GetLastError()));
            request = Handle(WinHttpOpenRequest(connection, L"GET", runtime::ToWideText(asked.target).c_str(),
                                                nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                asked.secure ? WINHTTP_FLAG_SECURE : 0));
            if (!request) return Finish(WinHttpErrorText(GetLastError()));
            decompresses = SetOptions(request.get());
            viaProxy = !proxy_.server.empty() ||
                       ApplySystemProxy(session_.get(), request.get(),
                                        redirects == 0 ? request_.url : AddressWithoutLogin(asked));
            // A direct request to an address asks no name server: without the look-up's time-out,
            // Wine reads the address on this thread instead of handing it to a thread of its pool
            // and waiting for that. Through a proxy, the proxy's name is looked up, and keeps it.
            if (!viaProxy && check::IsIpv4Address(asked.host)) {
                DWORD noTimeout = 0;
                WinHttpSetOption(request.get(), WINHTTP_OPTION_RESOLVE_TIMEOUT, &noTimeout, sizeof(noTimeout));
            }
            AddHeaders(request.get());
            logins = Logins{};
            status = Send(request.get(), viaProxy, check::LoginBelongsTo(request_.parts, asked), logins);
            if (!status || !IsRedirect(*status) || redirects == kMaxRedirects) break;
            const auto next = RedirectTarget(asked, QueryHeader(request.get(), WINHTTP_QUERY_LOCATION));
            if (!next) break;
            asked = *next;
        }
        if (!status) return Finish(WinHttpErrorText(GetLastError()));
        HttpResponse head;
        head.status = *status;
        if (*status == HTTP_STATUS_NOT_MODIFIED) {
            head.kind = HttpResponse::Kind::NotModified;
            return Publish(std::move(head), true);
        }
        if (*status < 200 || *status > 299)
            return Finish(StatusText(*status, viaProxy, logins.proxySent, logins.pageSent), *status);
        const std::wstring encoding = Lower(QueryHeader(request.get(), WINHTTP_QUERY_CONTENT_ENCODING));
        const bool encoded = !encoding.empty() && encoding != L"identity";
        if (encoded && !(decompresses && (encoding == L"gzip" || encoding == L"deflate")))
            return Finish(L"die Seite kam gepackt (" + encoding + L") und ist so nicht lesbar");
        head.kind = HttpResponse::Kind::Ok;
        head.contentType = QueryHeader(request.get(), WINHTTP_QUERY_CONTENT_TYPE);
        head.etag = QueryHeader(request.get(), WINHTTP_QUERY_ETAG);
        head.lastModified = QueryHeader(request.get(), WINHTTP_QUERY_LAST_MODIFIED);
        // A packed page's length counts its packed bytes, not what WinHTTP hands on.
        const std::optional<std::uint64_t> length = encoded ? std::nullopt : ContentLength(request.get());
        Publish(std::move(head), false);
        ReadBody(request.get(), length);
    }

    struct Logins {
        bool proxySent = false;
        bool pageSent = false;
    };

    // Sends the request and waits for the answer's head, answering a proxy's request for a login
    // with the stored one and a page's with the address's (only where the login belongs), once
    // each. The status, or none when WinHTTP failed (GetLastError says why).
    std::optional<DWORD> Send(HINTERNET request, bool viaProxy, bool loginBelongsHere, Logins& logins) {
        const check::UrlParts& parts = request_.parts;
        for (;;) {
            if (!WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
                !WinHttpReceiveResponse(request, nullptr))
                return std::nullopt;
            const DWORD status = StatusCode(request);
            if (status == HTTP_STATUS_PROXY_AUTH_REQ && viaProxy && !logins.proxySent && !proxy_.loginName.empty() &&
                AnswerLoginRequest(request, WINHTTP_AUTH_TARGET_PROXY, proxy_.loginName, proxy_.password)) {
                logins.proxySent = true;
                continue;
            }
            if (status == HTTP_STATUS_DENIED && loginBelongsHere && !logins.pageSent && !parts.user.empty() &&
                AnswerLoginRequest(request, WINHTTP_AUTH_TARGET_SERVER, runtime::ToWideText(parts.user),
                                   runtime::ToWideText(parts.password))) {
                logins.pageSent = true;
                continue;
            }
            return status;
        }
    }

    // True when WinHTTP unpacks gzip and deflate itself (Wine's WinHTTP refuses the option).
    bool SetOptions(HINTERNET request) {
        // Redirects are followed by Exchanged, one request each.
        LeaveRedirectsToCaller(request);
        // Windows refuses a longer head with ERROR_WINHTTP_HEADER_SIZE_OVERFLOW; Wine accepts the
        // option and ignores it, and there the head deadline ends the wait.
        DWORD headerBytes = kMaxHeaderBytes;
        WinHttpSetOption(request, WINHTTP_OPTION_MAX_RESPONSE_HEADER_SIZE, &headerBytes, sizeof(headerBytes));
        DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
        return WinHttpSetOption(request, WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof(decompression)) != FALSE;
    }

    void AddHeaders(HINTERNET request) {
        std::wstring headers = L"Accept: text/html, text/plain;q=0.9, */*;q=0.5\r\nAccept-Language: de, en;q=0.5\r\n";
        // The validators come back from the page's state file: one that could end the header line
        // is not sent (the request is then unconditional).
        const auto add = [&](const wchar_t* name, const std::wstring& value) {
            if (!value.empty() && check::IsSendableHeaderValue(runtime::ToCoreText(value)))
                headers += name + value + L"\r\n";
        };
        add(L"If-None-Match: ", request_.etag);
        add(L"If-Modified-Since: ", request_.lastModified);
        WinHttpAddRequestHeaders(request, headers.c_str(), static_cast<DWORD>(headers.size()),
                                 WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE);
    }

    void ReadBody(HINTERNET request, std::optional<std::uint64_t> length) {
        std::uint64_t total = 0;
        bool truncated = false;
        for (;;) {
            DWORD available = 0;
            if (!WinHttpQueryDataAvailable(request, &available))
                return Finish(kIncomplete + (L": " + WinHttpErrorText(GetLastError())));
            if (available == 0) break;
            if (total >= kMaxPageBytes) {
                truncated = true;
                break;
            }
            std::string piece(std::min<std::uint64_t>({available, kReadPiece, kMaxPageBytes - total}), '\0');
            DWORD read = 0;
            if (!WinHttpReadData(request, piece.data(), static_cast<DWORD>(piece.size()), &read))
                return Finish(kIncomplete + (L": " + WinHttpErrorText(GetLastError())));
            if (read == 0) break;
            piece.resize(read);
            total += read;
            if (!Deliver(std::move(piece))) return;
        }
        // WinHTTP ends a body that stops short of its length without a word.
        if (!truncated && length && total < *length) return Finish(kIncomplete);
        Locked lock(*transfer_);
        transfer_->truncated = truncated;
        transfer_->done = true;
        WakeAllConditionVariable(&transfer_->changed);
    }

    void Publish(HttpResponse head, bool done) {
        Locked lock(*transfer_);
        transfer_->head = std::move(head);
        transfer_->headReady = true;
        transfer_->done = done;
        WakeAllConditionVariable(&transfer_->changed);
    }

    // Waits for room; false when the caller gave up.
    bool Deliver(std::string piece) {
        Locked lock(*transfer_);
        transfer_->WaitUntil([&] { return transfer_->givenUp || transfer_->queuedBytes < kMaxQueuedBytes; });
        if (transfer_->givenUp) return false;
        transfer_->queuedBytes += piece.size();
        transfer_->pieces.push_back(std::move(piece));
        WakeAllConditionVariable(&transfer_->changed);
        return true;
    }

    void Finish(std::wstring failure, DWORD status = 0) {
        Locked lock(*transfer_);
        if (!transfer_->headReady) {
            transfer_->head = Failure(failure, status);
            transfer_->headReady = true;
        }
        transfer_->failure = std::move(failure);
        transfer_->done = true;
        WakeAllConditionVariable(&transfer_->changed);
    }

    std::shared_ptr<Transfer> transfer_;
    std::shared_ptr<void> session_;
    std::shared_ptr<ConnectionHandles> connections_;
    HttpRequest request_;
    ProxySetting proxy_;
};

std::wstring Seconds(Clock::duration duration) {
    return std::to_wstring(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

}  // namespace

HttpFetcher::HttpFetcher(ProxySetting proxy) : proxy_(std::move(proxy)) {
    HINTERNET session = OpenWinHttpSession(proxy_);
    if (!session) return;
    // Shared with the fetch threads: one given up may outlive the fetcher.
    session_ = std::shared_ptr<void>(session, WinHttpCloseHandle);
}

HttpFetcher::~HttpFetcher() {
    if (thread_) thread_->Retire();
}

void HttpFetcher::Cancel() { cancelled_ = true; }

HttpResponse HttpFetcher::Fetch(const HttpRequest& request) {
    if (cancelled_) return Failure(L"Abruf abgebrochen");
    if (!session_) return Failure(L"WinHTTP nicht verfügbar");
    auto transfer = std::make_shared<Transfer>();
    HttpRequest own = request;
    own.body = nullptr;
    if (!thread_) {
        // The first request, or the one before was given up: its thread keeps its own handles.
        thread_ = FetchThread::Start();
        if (!thread_) return Failure(L"kein Thread für den Abruf frei");
        connections_ = std::make_shared<ConnectionHandles>(session_);
    }
    auto exchange = std::make_shared<Exchange>(transfer, session_, connections_, std::move(own), proxy_);
    thread_->Post([exchange] { exchange->Run(); });

    // However this returns (a sink may throw), the fetch's thread is told to stop reading, and
    // a thread still busy with the request is left to it.
    struct GiveUpOnReturn {
        Transfer& transfer;
        std::shared_ptr<FetchThread>& thread;
        ~GiveUpOnReturn() {
            Locked lock(transfer);
            transfer.givenUp = true;
            if (!transfer.done && thread) {
                thread->Retire();
                thread.reset();
            }
            WakeAllConditionVariable(&transfer.changed);
        }
    } giveUpOnReturn{*transfer, thread_};
    const Clock::time_point start = Clock::now();
    Locked lock(*transfer);
    bool begun = false;
    for (;;) {
        transfer->Wait(kCancelPollMs, [&] {
            return transfer->done || !transfer->pieces.empty() || (transfer->headReady && !begun);
        });
        if (cancelled_) return Failure(L"Abruf abgebrochen");
        const Clock::duration elapsed = Clock::now() - start;
        if (!transfer->headReady && elapsed >= kHeadDeadline)
            return Failure(L"Zeitüberschreitung: keine vollständige Antwort des Servers binnen " + Seconds(kHeadDeadline) +
                          L" Sekunden");
        if (elapsed >= kPageDeadline)
            return Failure(L"Zeitüberschreitung: die Seite kam nicht binnen " + Seconds(kPageDeadline) +
                          L" Sekunden vollständig an");
        if (transfer->headReady && !begun) {
            if (transfer->head.kind != HttpResponse::Kind::Ok) return transfer->head;
            begun = true;
            const std::wstring contentType = transfer->head.contentType;
            lock.Unlock();
            if (request.body) request.body->Begin(contentType);
            lock.Lock();
        }
        while (!transfer->pieces.empty()) {
            std::string piece = std::move(transfer->pieces.front());
            transfer->pieces.pop_front();
            transfer->queuedBytes -= piece.size();
            WakeAllConditionVariable(&transfer->changed);
            lock.Unlock();
            if (request.body) request.body->Append(piece);
            lock.Lock();
        }
        if (begun && transfer->done) {
            if (!transfer->failure.empty()) return Failure(transfer->failure);
            HttpResponse response = transfer->head;
            response.truncated = transfer->truncated;
            return response;
        }
    }
}

}  // namespace orvelle::abgleich
