#pragma once
// Whether the mail server's certificate may be believed: its chain ends at a root the system
// trusts, it is valid now and meant for servers, and it names the host the user gave.
// SChannel is asked to leave this to us (manual validation), so it is done here with the
// system's own chain engine and its SSL policy, exactly as Windows checks a web server.
#ifndef SECURITY_WIN32
#define SECURITY_WIN32
#endif
#include <windows.h>
#include <security.h>

#include <string>

namespace orvelle::abgleich {

// Empty when the certificate is good for the host, else the German reason.
std::wstring ServerCertificateError(CtxtHandle& context, const std::wstring& host);

}  // namespace orvelle::abgleich
