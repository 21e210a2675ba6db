#pragma once
// TLS over a connected socket with Windows' own SChannel: the handshake, then whole records
// encrypted and decrypted. The server's certificate is checked by ServerCertificateError after
// the handshake, against the system's trusted roots and the host name the user gave.
#include "abgleich/smtp_socket.h"

#ifndef SECURITY_WIN32
#define SECURITY_WIN32
#endif
#include <windows.h>
#include <security.h>
#include <schannel.h>

#include <string>
#include <string_view>

namespace orvelle::abgleich {

class TlsChannel {
public:
    TlsChannel() = default;
    ~TlsChannel();
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;

    // Empty on success, else the German reason: the handshake failed, or the certificate is not
    // trusted or not the host's. No data passes before both succeeded.
    std::wstring Start(SmtpSocket& socket, const std::wstring& host);
    bool Send(SmtpSocket& socket, std::string_view bytes);
    // Appends decrypted bytes to the buffer: false when the connection ended or failed.
    bool Receive(SmtpSocket& socket, std::string& buffer);

private:
    // Runs the handshake's token exchange until it completes; SEC_E_OK or the failure.
    SECURITY_STATUS Handshake(SmtpSocket& socket, bool first);

    CredHandle credentials_{};
    CtxtHandle context_{};
    bool haveCredentials_ = false;
    bool haveContext_ = false;
    bool plainAnswer_ = false;  // the server answered the handshake in plain text
    SecPkgContext_StreamSizes sizes_{};
    std::wstring host_;     // the name the certificate must carry, and the one sent to the server
    std::string received_;  // encrypted bytes not yet decrypted
};

}  // namespace orvelle::abgleich
