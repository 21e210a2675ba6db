/*
 * Implements SmtpSocket over Winsock. Connect resolves the host and tries each returned address
 * with a bounded non-blocking connect. It keeps the first socket that connects and gives it send
 * and receive timeouts equal to the connect deadline. SendAll and Receive then block at most that
 * long per call and record whether a failure was a timeout. Winsock is started by the first
 * Connect.
 */
#include "abgleich/smtp_socket.h"

#include <ws2tcpip.h>

#include <algorithm>

namespace orvelle::abgleich {
namespace {

// Winsock is started once for the process and left running: the companion sends mail from
// several threads over its lifetime, and WSACleanup at exit gains nothing.
bool StartWinsock() {
    // A function-local static runs the startup once even when several threads call at once, and it
    // keeps a failure for the rest of the process.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

std::wstring Where(const std::wstring& host, unsigned short port) {
    // Port 587 gives „host:587“, in the German quotes the messages use.
    return L"„" + host + L":" + std::to_wstring(port) + L"“";
}

// Connects one address within the deadline; the socket is blocking again afterwards.
int ConnectWithin(SOCKET s, const sockaddr* address, int length, DWORD timeoutMilliseconds) {
    u_long nonBlocking = 1;
    // The socket is made non-blocking so that connect returns at once and select can bound the
    // wait.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    int error = 0;
    if (connect(s, address, length) == SOCKET_ERROR) {
        error = WSAGetLastError();
        if (error == WSAEWOULDBLOCK) {
            fd_set writable, failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(s, &writable);
            FD_SET(s, &failed);
            // 30000 ms splits into 30 s and 0 µs, and 1500 ms into 1 s and 500000 µs.
            timeval limit{static_cast<long>(timeoutMilliseconds / 1000), static_cast<long>(timeoutMilliseconds % 1000 * 1000)};
            // A completed connect shows the socket in the write set; a failed one shows it in the
            // except set.
            const int ready = select(0, nullptr, &writable, &failed, &limit);
            if (ready == 0) {
                error = WSAETIMEDOUT;
            } else if (ready == SOCKET_ERROR) {
                error = WSAGetLastError();
            } else {
                int socketError = 0, size = sizeof socketError;
                getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&socketError), &size);
                // A socket in the failed set with no error recorded counts as refused, so a
                // failure is never taken for success.
                error = FD_ISSET(s, &failed) && socketError == 0 ? WSAECONNREFUSED : socketError;
            }
        }
    }
    nonBlocking = 0;
    // The socket is made blocking again in every outcome, so later sends and receives rely on the
    // timeouts set in Connect.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    return error;
}

}  // namespace

SmtpSocket::~SmtpSocket() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

std::wstring SmtpSocket::Connect(const std::wstring& host, unsigned short port, DWORD timeoutMilliseconds) {
    if (!StartWinsock()) return L"Die Netzwerkfunktionen von Windows stehen nicht zur Verfügung.";
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    ADDRINFOW* addresses = nullptr;
    // An empty host is reported as not found without asking the resolver.
    if (host.empty() || GetAddrInfoW(host.c_str(), std::to_wstring(port).c_str(), &hints, &addresses) != 0)
        return L"Der Mailserver „" + host + L"“ wurde nicht gefunden.";
    // The error starts as unreachable, so a list where no socket could even be created still
    // yields an error code.
    int error = WSAEHOSTUNREACH;
    for (const ADDRINFOW* a = addresses; a; a = a->ai_next) {
        const SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s == INVALID_SOCKET) continue;
        error = ConnectWithin(s, a->ai_addr, static_cast<int>(a->ai_addrlen), timeoutMilliseconds);
        if (error == 0) {
            // The first address that connects is kept, and the remaining addresses are not tried.
            socket_ = s;
            break;
        }
        closesocket(s);
    }
    FreeAddrInfoW(addresses);
    if (socket_ == INVALID_SOCKET) {
        if (error == WSAECONNREFUSED)
            return L"Keine Verbindung zum Mailserver " + Where(host, port) + L": die Verbindung wurde abgewiesen.";
        if (error == WSAETIMEDOUT)
            return L"Keine Verbindung zum Mailserver " + Where(host, port) + L": er antwortete nicht.";
        return L"Keine Verbindung zum Mailserver " + Where(host, port) + L" (Fehler " + std::to_wstring(error) + L").";
    }
    const DWORD limit = timeoutMilliseconds;
    // The timeouts are set only after connecting, as a DWORD in milliseconds, which is how Winsock
    // reads these options on Windows.
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    return {};
}

bool SmtpSocket::SendAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // Each send is capped at 1 MiB so the length fits an int. A partial send drops only the
        // bytes sent and loops.
        const int sent = send(socket_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)), 0);
        if (sent == SOCKET_ERROR) {
            timedOut_ = WSAGetLastError() == WSAETIMEDOUT;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool SmtpSocket::Receive(std::string& buffer) {
    char chunk[16384];
    const int received = recv(socket_, chunk, sizeof chunk, 0);
    if (received == SOCKET_ERROR) timedOut_ = WSAGetLastError() == WSAETIMEDOUT;
    // A return of 0 is an orderly close and leaves timedOut_ as it was.
    if (received <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(received));
    return true;
}

std::string SmtpSocket::LocalAddressLiteral() const {
    sockaddr_storage local{};
    int length = sizeof local;
    char text[INET6_ADDRSTRLEN] = "127.0.0.1";
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        if (local.ss_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6&>(local).sin6_addr, text, sizeof text);
            // IPv6 literals carry the "IPv6:" tag inside the brackets.
            return std::string("[IPv6:").append(text).append("]");
        }
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in&>(local).sin_addr, text, sizeof text);
    }
    return std::string("[").append(text).append("]");
}

}  // namespace orvelle::abgleich
