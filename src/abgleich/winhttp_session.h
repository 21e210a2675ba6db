#pragma once
// What every request of the companion shares, page fetches and pushes alike: the session with
// the program's agent name, the proxy and the time-outs of each step, the request options that
// leave redirects to the caller, and reading the answer's head.
#include "abgleich/http_fetcher.h"

#include <windows.h>
#include <winhttp.h>

#include <string>

namespace orvelle::abgleich {

inline constexpr int kResolveTimeoutMs = 15'000;
inline constexpr int kConnectTimeoutMs = 15'000;
inline constexpr int kSendTimeoutMs = 30'000;
inline constexpr int kReceiveTimeoutMs = 30'000;

// A session through the named proxy, or without one (the system's settings are then applied
// per request, see system_proxy.h), with the time-outs above; null when WinHTTP failed.
HINTERNET OpenWinHttpSession(const ProxySetting& proxy);
// Redirects are not followed by WinHTTP (the caller judges each one), and the wait for the
// answer's head ends after the receive time-out.
void LeaveRedirectsToCaller(HINTERNET request);
// A header's value; empty when the response has none.
std::wstring QueryHeader(HINTERNET request, DWORD header);
DWORD StatusCode(HINTERNET request);
// Answers a request for a login (401 for the server, 407 for the proxy: the target) with the
// strongest scheme both sides know; false when none fits or WinHTTP refused.
bool AnswerLoginRequest(HINTERNET request, DWORD target, const std::wstring& name, const std::wstring& password);

}  // namespace orvelle::abgleich
