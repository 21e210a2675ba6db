/*
 * Wraps WinHTTP. It opens a session with the program's version as user agent, an optional named
 * proxy and fixed timeouts. It turns off automatic redirects per request and answers a login
 * challenge with the strongest scheme both sides know. It reads a header as text or the status
 * code as a number. The request helpers report failure as false, empty text or zero rather than as
 * an error.
 */
#include "abgleich/winhttp_session.h"

#include "product.h"

namespace orvelle::abgleich {
namespace {

// The strongest scheme both sides know, for a request for a login.
DWORD ChosenAuthScheme(DWORD supported) {
    // The list runs strongest first, so a server offering Basic and NTLM gets NTLM. If no scheme
    // matches, the result is 0, which AnswerLoginRequest treats as failure.
    for (DWORD scheme : {WINHTTP_AUTH_SCHEME_NEGOTIATE, WINHTTP_AUTH_SCHEME_NTLM, WINHTTP_AUTH_SCHEME_DIGEST,
                         WINHTTP_AUTH_SCHEME_BASIC})
        if (supported & scheme) return scheme;
    return 0;
}

}  // namespace

bool AnswerLoginRequest(HINTERNET request, DWORD target, const std::wstring& name, const std::wstring& password) {
    DWORD supported = 0, first = 0, asked = 0;
    if (!WinHttpQueryAuthSchemes(request, &supported, &first, &asked)) return false;
    const DWORD scheme = ChosenAuthScheme(supported);
    // target is passed through unchanged to WinHttpSetCredentials, where it says whether the
    // server or the proxy asked for the login.
    return scheme && WinHttpSetCredentials(request, target, scheme, name.c_str(), password.c_str(), nullptr);
}

HINTERNET OpenWinHttpSession(const ProxySetting& proxy) {
    const std::wstring agent = L"Orvelle-Abgleich/" + std::to_wstring(product::kVersionMajor) + L"." +
                               std::to_wstring(product::kVersionMinor) + L"." + std::to_wstring(product::kVersionRevision);
    HINTERNET session =
        proxy.server.empty()
            ? WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)
            : WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.server.c_str(), WINHTTP_NO_PROXY_BYPASS, 0);
    // On success every request of the session inherits these resolve, connect, send and receive
    // limits.
    if (session) WinHttpSetTimeouts(session, kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs);
    return session;
}

void LeaveRedirectsToCaller(HINTERNET request) {
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof(never));
    DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
    WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof(noRedirects));
    // Wine waits for the answer's head without end unless this is set: WinHttpSetTimeouts
    // leaves it alone there.
    DWORD responseTimeout = kReceiveTimeoutMs;
    WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout, sizeof(responseTimeout));
}

std::wstring QueryHeader(HINTERNET request, DWORD header) {
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, header, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                        WINHTTP_NO_HEADER_INDEX);
    // The sizing call must fail with ERROR_INSUFFICIENT_BUFFER; any other outcome, such as a
    // header that is absent, yields empty text.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return {};
    // One extra character leaves room for the terminator WinHTTP writes. The resize below drops
    // it, because bytes then counts only the text.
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
    // If the query fails, status stays 0, a value no HTTP answer carries.
    return status;
}

}  // namespace orvelle::abgleich
