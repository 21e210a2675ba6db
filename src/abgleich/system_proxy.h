#pragma once
// The system's proxy settings for one request, as the user set them for the browser: automatic
// detection or a configuration script (through WinHttpGetProxyForUrl), or a named proxy with its
// bypass list. Nothing set means a direct connection.
#include <windows.h>
#include <winhttp.h>

#include <string>

namespace orvelle::abgleich {

// Sets the proxy of the request (a handle of the session) for the url; true when the request
// goes through a proxy.
bool ApplySystemProxy(HINTERNET session, HINTERNET request, const std::wstring& url);

}  // namespace orvelle::abgleich
