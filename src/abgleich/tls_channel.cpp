#include "abgleich/tls_channel.h"

#include "abgleich/hex_code.h"
#include "abgleich/server_certificate.h"

#include <cstring>

namespace orvelle::abgleich {
namespace {

constexpr DWORD kContextFlags = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                                ISC_REQ_EXTENDED_ERROR | ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM |
                                ISC_REQ_MANUAL_CRED_VALIDATION;
// A record is at most 16 KB plus its framing; more unread input than this is no TLS peer.
constexpr std::size_t kMaxPending = 64 * 1024;

// Sends the handshake token SChannel produced and frees it.
bool SendToken(SmtpSocket& socket, SecBuffer& token) {
    bool sent = true;
    if (token.pvBuffer && token.cbBuffer)
        sent = socket.SendAll(std::string_view(static_cast<const char*>(token.pvBuffer), token.cbBuffer));
    if (token.pvBuffer) FreeContextBuffer(token.pvBuffer);
    token.pvBuffer = nullptr;
    return sent;
}

}  // namespace

TlsChannel::~TlsChannel() {
    if (haveContext_) DeleteSecurityContext(&context_);
    if (haveCredentials_) FreeCredentialsHandle(&credentials_);
}

SECURITY_STATUS TlsChannel::Handshake(SmtpSocket& socket, bool first) {
    auto* targetName = const_cast<wchar_t*>(host_.c_str());
    if (first) {
        SecBuffer out{0, SECBUFFER_TOKEN, nullptr};
        SecBufferDesc outDesc{SECBUFFER_VERSION, 1, &out};
        ULONG attributes = 0;
        const SECURITY_STATUS status = InitializeSecurityContextW(&credentials_, nullptr, targetName, kContextFlags, 0, 0,
                                                                  nullptr, 0, &context_, &outDesc, &attributes, nullptr);
        if (status != SEC_I_CONTINUE_NEEDED) return status;
        haveContext_ = true;
        if (!SendToken(socket, out)) return SEC_E_INTERNAL_ERROR;
    }
    // After the first step the server must answer; a later round starts from what is buffered.
    bool useBuffered = !first;
    while (true) {
        if (received_.empty() && !useBuffered && !socket.Receive(received_)) return SEC_E_INTERNAL_ERROR;
        useBuffered = false;
        // Every TLS record starts with its content type (20 to 23). Text there is a server that
        // speaks plain SMTP on this port; some TLS stacks would wait for a record that never
        // comes instead of failing.
        if (first && !received_.empty() && (received_[0] < 20 || received_[0] > 23)) {
            plainAnswer_ = true;
            return SEC_E_ILLEGAL_MESSAGE;
        }
        SecBuffer in[2] = {{static_cast<unsigned long>(received_.size()), SECBUFFER_TOKEN, received_.data()},
                           {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc inDesc{SECBUFFER_VERSION, 2, in};
        SecBuffer out{0, SECBUFFER_TOKEN, nullptr};
        SecBufferDesc outDesc{SECBUFFER_VERSION, 1, &out};
        ULONG attributes = 0;
        const SECURITY_STATUS status = InitializeSecurityContextW(&credentials_, &context_, targetName, kContextFlags, 0, 0,
                                                                  &inDesc, 0, nullptr, &outDesc, &attributes, nullptr);
        if (status == SEC_E_INCOMPLETE_MESSAGE) {
            if (out.pvBuffer) FreeContextBuffer(out.pvBuffer);
            if (received_.size() > kMaxPending || !socket.Receive(received_)) return SEC_E_INCOMPLETE_MESSAGE;
            continue;
        }
        // Even a failing step may carry an alert for the server.
        if (!SendToken(socket, out)) return SEC_E_INTERNAL_ERROR;
        if (in[1].BufferType == SECBUFFER_EXTRA && in[1].cbBuffer > 0)
            received_.erase(0, received_.size() - in[1].cbBuffer);
        else
            received_.clear();
        if (status == SEC_E_OK) return SEC_E_OK;
        // A server asking for a client certificate gets none: we go on without one.
        if (status != SEC_I_CONTINUE_NEEDED && status != SEC_I_INCOMPLETE_CREDENTIALS) return status;
    }
}

std::wstring TlsChannel::Start(SmtpSocket& socket, const std::wstring& host) {
    SCHANNEL_CRED credentials{};
    credentials.dwVersion = SCHANNEL_CRED_VERSION;
    // The system's default protocols; the certificate is checked by us, and no client
    // certificate of the user is ever offered on its own.
    credentials.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS;
    const SECURITY_STATUS acquired = AcquireCredentialsHandleW(nullptr, const_cast<wchar_t*>(UNISP_NAME_W), SECPKG_CRED_OUTBOUND,
                                                              nullptr, &credentials, nullptr, nullptr, &credentials_, nullptr);
    if (acquired != SEC_E_OK)
        return L"Die verschlüsselte Verbindung zum Mailserver kam nicht zustande: Windows bietet kein TLS an (Fehler " +
               HexCode(acquired) + L").";
    haveCredentials_ = true;
    host_ = host;
    const SECURITY_STATUS status = Handshake(socket, true);
    if (status != SEC_E_OK) {
        if (plainAnswer_)
            return L"Der Mailserver antwortete an diesem Port unverschlüsselt: bitte STARTTLS statt SSL/TLS wählen "
                   L"(STARTTLS meist Port 587, SSL/TLS Port 465).";
        if (socket.TimedOut()) return L"Die verschlüsselte Verbindung zum Mailserver kam nicht zustande: er antwortete nicht rechtzeitig.";
        // The usual cause is a port that speaks the other kind of TLS (or none): say so.
        return L"Die verschlüsselte Verbindung zum Mailserver kam nicht zustande (Fehler " + HexCode(status) +
               L"). Passen Port und Verschlüsselung zusammen (STARTTLS meist Port 587, SSL/TLS Port 465)?";
    }
    const std::wstring certificateError = ServerCertificateError(context_, host);
    if (!certificateError.empty()) return certificateError;
    if (QueryContextAttributesW(&context_, SECPKG_ATTR_STREAM_SIZES, &sizes_) != SEC_E_OK)
        return L"Die verschlüsselte Verbindung zum Mailserver kam nicht zustande.";
    return {};
}

bool TlsChannel::Send(SmtpSocket& socket, std::string_view bytes) {
    std::string record;
    while (!bytes.empty()) {
        const std::size_t length = std::min<std::size_t>(bytes.size(), sizes_.cbMaximumMessage);
        record.assign(sizes_.cbHeader + length + sizes_.cbTrailer, '\0');
        std::memcpy(record.data() + sizes_.cbHeader, bytes.data(), length);
        SecBuffer buffers[4] = {{sizes_.cbHeader, SECBUFFER_STREAM_HEADER, record.data()},
                                {static_cast<unsigned long>(length), SECBUFFER_DATA, record.data() + sizes_.cbHeader},
                                {sizes_.cbTrailer, SECBUFFER_STREAM_TRAILER, record.data() + sizes_.cbHeader + length},
                                {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
        const SECURITY_STATUS status = EncryptMessage(&context_, 0, &desc, 0);
        if (status != SEC_E_OK) return false;
        if (!socket.SendAll(std::string_view(record.data(), buffers[0].cbBuffer + buffers[1].cbBuffer + buffers[2].cbBuffer)))
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

bool TlsChannel::Receive(SmtpSocket& socket, std::string& buffer) {
    while (true) {
        if (!received_.empty()) {
            SecBuffer buffers[4] = {{static_cast<unsigned long>(received_.size()), SECBUFFER_DATA, received_.data()},
                                    {0, SECBUFFER_EMPTY, nullptr},
                                    {0, SECBUFFER_EMPTY, nullptr},
                                    {0, SECBUFFER_EMPTY, nullptr}};
            SecBufferDesc desc{SECBUFFER_VERSION, 4, buffers};
            const SECURITY_STATUS status = DecryptMessage(&context_, &desc, 0, nullptr);
            if (status == SEC_E_OK || status == SEC_I_RENEGOTIATE) {
                std::string extra;
                bool gotData = false;
                for (const SecBuffer& b : buffers) {
                    if (b.BufferType == SECBUFFER_DATA && b.cbBuffer) {
                        buffer.append(static_cast<const char*>(b.pvBuffer), b.cbBuffer);
                        gotData = true;
                    }
                    if (b.BufferType == SECBUFFER_EXTRA && b.cbBuffer) extra.assign(static_cast<const char*>(b.pvBuffer), b.cbBuffer);
                }
                received_ = std::move(extra);
                // A TLS 1.3 server's post-handshake messages (session tickets) go back through
                // the handshake, with whatever followed them.
                if (status == SEC_I_RENEGOTIATE && Handshake(socket, false) != SEC_E_OK) return false;
                if (gotData) return true;
                continue;
            }
            if (status == SEC_I_CONTEXT_EXPIRED) return false;  // the server closed TLS
            if (status != SEC_E_INCOMPLETE_MESSAGE) return false;
            if (received_.size() > kMaxPending) return false;
        }
        if (!socket.Receive(received_)) return false;
    }
}

}  // namespace orvelle::abgleich
