#pragma once
// A TCP connection to a mail server with deadlines: the system resolves the host name, each
// address it gives is tried in turn, and no connect, send or receive waits longer than allowed.
#include <winsock2.h>

#include <string>
#include <string_view>

namespace orvelle::abgleich {

class SmtpSocket {
public:
    SmtpSocket() = default;
    ~SmtpSocket();
    SmtpSocket(const SmtpSocket&) = delete;
    SmtpSocket& operator=(const SmtpSocket&) = delete;

    // Empty on success, else the German reason (server not found, refused, no answer).
    std::wstring Connect(const std::wstring& host, unsigned short port, DWORD timeoutMilliseconds);
    bool SendAll(std::string_view bytes);
    // Appends what arrives to the buffer: false when the connection closed, failed or timed out
    // (TimedOut() tells the last apart).
    bool Receive(std::string& buffer);
    bool TimedOut() const { return timedOut_; }
    // The local address as an SMTP address literal ("[127.0.0.1]", "[IPv6:...]") for EHLO.
    std::string LocalAddressLiteral() const;

private:
    SOCKET socket_ = INVALID_SOCKET;
    bool timedOut_ = false;
};

}  // namespace orvelle::abgleich
