/*
 * Posts one alarm through WinHTTP: a session is opened for the proxy, then each hop gets its own
 * connection and request. WinHTTP's own redirects are switched off, and a 307 or 308 is followed
 * only back to the origin first entered, up to kMaxRedirects hops. On each hop a proxy's 407 may
 * be answered once with the stored login. The last status becomes a German outcome text, and only
 * a 2xx status counts as sent.
 */
#include "abgleich/push_sender.h"

#include "abgleich/host_to_ascii.h"
#include "abgleich/redirect_target.h"
#include "abgleich/system_proxy.h"
#include "abgleich/winhttp_error_text.h"
#include "abgleich/winhttp_session.h"
#include "check/alarm_settings_input.h"
#include "runtime/wide_text.h"

#include <memory>

namespace orvelle::abgleich {
namespace {

struct CloseHandle {
    // Lets unique_ptr close WinHTTP handles, so every early return releases the request, the
    // connection and the session in reverse order of creation.
    void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, CloseHandle>;

PushOutcome Failed(std::wstring text) { return {false, std::move(text)}; }

// An origin is scheme, host and port; the path and query may differ.
bool SameOrigin(const check::UrlParts& a, const check::UrlParts& b) {
    return a.secure == b.secure && a.host == b.host && a.port == b.port;
}

std::wstring StatusText(DWORD status) {
    const std::wstring code = L"HTTP-Status " + std::to_wstring(status);
    if (status >= 200 && status <= 299) return L"gesendet (" + code + L")";
    if (status == HTTP_STATUS_DENIED || status == HTTP_STATUS_FORBIDDEN)
        return L"vom Empfänger abgelehnt: keine Berechtigung (" + code + L")";
    if (status == HTTP_STATUS_PROXY_AUTH_REQ) return L"der Proxy verlangt eine Anmeldung (" + code + L")";
    if (status == HTTP_STATUS_NOT_FOUND) return L"beim Empfänger gibt es diese Adresse nicht (" + code + L")";
    // A 3xx reaching this text was not followed: it was not 307 or 308, the hops were used up, or
    // it led to another origin.
    if (status >= 300 && status <= 399)
        return L"der Empfänger leitet an eine andere Adresse weiter; die Nachricht geht nur an die eingetragene (" +
               code + L")";
    if (status >= 500) return L"Fehler beim Empfänger (" + code + L")";
    return L"vom Empfänger abgelehnt (" + code + L")";
}

}  // namespace

PushOutcome SendPush(const std::wstring& address, const check::PushRequest& push, const ProxySetting& proxy) {
    const std::u16string problem = check::PushAddressProblem(runtime::ToCoreText(address), HostToAscii);
    if (!problem.empty()) return Failed(runtime::ToWideText(problem));
    // The parts are dereferenced without a check, so this relies on an address without a problem
    // also parsing.
    check::UrlParts asked = *check::ParseHttpUrl(runtime::ToCoreText(address), HostToAscii).parts;
    // The first origin is kept so that every redirect is judged against what the user entered, not
    // against the previous hop.
    const check::UrlParts entered = asked;
    const Handle session(OpenWinHttpSession(proxy));
    if (!session) return Failed(L"WinHTTP nicht verfügbar");
    // WinHttpSendRequest takes a DWORD length, so a body longer than 4294967295 bytes cannot be
    // sent.
    if (push.body.size() > 0xFFFFFFFFu) return Failed(L"die Nachricht ist zu lang");
    const std::wstring headers = runtime::ToWideText(push.headers);
    // Each hop opens a new connection and request, because a redirect may change the path; both
    // handles close at the end of the iteration.
    for (DWORD redirects = 0;; ++redirects) {
        const Handle connection(WinHttpConnect(session.get(), runtime::ToWideText(asked.host).c_str(),
                                               static_cast<INTERNET_PORT>(asked.port), 0));
        if (!connection) return Failed(WinHttpErrorText(GetLastError()));
        const Handle request(WinHttpOpenRequest(connection.get(), L"POST", runtime::ToWideText(asked.target).c_str(),
                                                nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                asked.secure ? WINHTTP_FLAG_SECURE : 0));
        if (!request) return Failed(WinHttpErrorText(GetLastError()));
        LeaveRedirectsToCaller(request.get());  // a redirect is judged below
        // Whether a proxy is in play decides whether a 407 is answered: the stored proxy counts,
        // and otherwise the system's rules applied to this hop's address.
        const bool viaProxy =
            !proxy.server.empty() || ApplySystemProxy(session.get(), request.get(), AddressWithoutLogin(asked));
        const DWORD bytes = static_cast<DWORD>(push.body.size());
        DWORD status = 0;
        // A proxy's request for a login is answered once with Orvelle's stored login, as for pages.
        for (bool loginSent = false;;) {
            // The whole body goes with the send, its total length equal to the given one, so no
            // further WinHttpWriteData call follows.
            if (!WinHttpSendRequest(request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                    const_cast<char*>(push.body.data()), bytes, bytes, 0) ||
                !WinHttpReceiveResponse(request.get(), nullptr))
                return Failed(WinHttpErrorText(GetLastError()));
            status = StatusCode(request.get());
            // The loop ends on any status other than 407, without a proxy, after one login,
            // without a login name, or when the credentials could not be set, so each hop sends at
            // most twice.
            if (status != HTTP_STATUS_PROXY_AUTH_REQ || !viaProxy || loginSent || proxy.loginName.empty() ||
                !AnswerLoginRequest(request.get(), WINHTTP_AUTH_TARGET_PROXY, proxy.loginName, proxy.password))
                break;
            loginSent = true;
        }
        // Only 307 and 308 keep the POST and its body, so 301, 302 and 303 end here; once
        // kMaxRedirects hops are used, a further 307 is reported as it is.
        if ((status == 307 || status == 308) && redirects < kMaxRedirects) {
            const auto next = RedirectTarget(asked, QueryHeader(request.get(), WINHTTP_QUERY_LOCATION));
            // A target that does not parse, that drops from https to http, or that leaves the
            // entered origin ends the loop with the redirect text.
            if (next && SameOrigin(*next, entered)) {
                asked = *next;
                continue;
            }
        }
        return {status >= 200 && status <= 299, StatusText(status)};
    }
}

}  // namespace orvelle::abgleich
