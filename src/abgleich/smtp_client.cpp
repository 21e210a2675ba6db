/*
 * Runs one SMTP session for SendSmtpMail. The settings and addresses are checked before any
 * connection is made. A Dialogue then connects, sends EHLO, upgrades with STARTTLS when chosen,
 * logs in when a user is set, and sends the envelope and the message. Each step returns an error
 * text or nothing, and SendSmtpMail stops at the first error, so every step runs on the connection
 * as the earlier steps left it. The Dialogue owns the socket, the TLS channel once it has started,
 * and the received bytes not yet parsed. Every write and read goes through TLS exactly while tls_
 * is set.
 */
#include "abgleich/smtp_client.h"

#include "abgleich/smtp_socket.h"
#include "abgleich/tls_channel.h"
#include "check/mail_address.h"
#include "check/mime_encoding.h"
#include "check/smtp_protocol.h"
#include "check/utf8_bytes.h"

#include <memory>
#include <optional>

namespace orvelle::abgleich {
namespace {

using check::SmtpReply;

// A reply is short; a server that sends more without ending one is not speaking SMTP.
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// Copies each wchar_t unit into a char16_t. On Windows both are 16-bit, so UTF-16 passes through
// unchanged.
std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::string Utf8(const std::wstring& text) { return check::ToUtf8(U16(text)); }

// What the server said as a user may read it: one line, no control characters, not endless.
std::wstring Shown(std::string_view bytes) {
    // Only the first 300 bytes are decoded, which bounds how much server text an error message can
    // carry.
    const std::u16string text = check::FromUtf8(bytes.substr(0, 300));
    std::wstring shown;
    // Control characters and DEL become spaces, so CR and LF fold the reply into one line. For
    // example, "550 no\r\nmore" becomes "550 no  more".
    for (const char16_t c : text) shown += c < 0x20 || c == 0x7F ? L' ' : static_cast<wchar_t>(c);
    return shown;
}
std::wstring ServerText(const SmtpReply& reply) { return Shown(check::ReplyText(reply)); }

// One SMTP conversation over one connection. settings_ is a reference, so the settings must
// outlive the Dialogue, as they do inside SendSmtpMail.
class Dialogue {
public:
    explicit Dialogue(const SmtpSettings& settings) : settings_(settings) {}

    // Each step gives an error text to stop with, or nothing to go on.
    std::optional<std::wstring> Connect() {
        // The connect deadline is in milliseconds: 30 seconds becomes 30000.
        const std::wstring error = socket_.Connect(settings_.host, settings_.port, settings_.timeoutSeconds * 1000);
        if (!error.empty()) return error;
        // With implicit TLS the handshake comes before the greeting, so the 220 is already read
        // through the encrypted channel.
        if (settings_.security == SmtpSecurity::ImplicitTls) {
            if (auto tlsError = StartTls()) return tlsError;
        }
        SmtpReply greeting;
        if (auto error = Read(greeting)) return error;
        if (greeting.code != 220) return Unexpected(greeting);
        return std::nullopt;
    }

    std::optional<std::wstring> Hello() {
        // The EHLO reply is kept because later steps look up its extensions and AUTH mechanisms.
        // The local address literal stands in for a host name.
        if (auto error = Command("EHLO " + socket_.LocalAddressLiteral(), ehlo_)) return error;
        if (ehlo_.code != 250) return Unexpected(ehlo_);
        return std::nullopt;
    }

    std::optional<std::wstring> UpgradeToTls() {
        if (!check::OffersExtension(ehlo_, "STARTTLS"))
            return L"Der Mailserver bietet keine Verschlüsselung (STARTTLS) an; ohne sie wird nichts gesendet.";
        SmtpReply reply;
        if (auto error = Command("STARTTLS", reply)) return error;
        if (reply.code != 220) return Unexpected(reply);
        // Bytes that came with the answer were sent before TLS and could be anyone's: a server
        // that sends them is refused rather than their being read as if protected.
        if (!pending_.empty()) return L"Der Mailserver antwortete unerwartet: Daten vor der Verschlüsselung.";
        if (auto error = StartTls()) return error;
        // EHLO is repeated inside TLS, which replaces ehlo_ with what the server offers over the
        // protected channel. LogIn then reads that reply.
        return Hello();
    }

    std::optional<std::wstring> LogIn() {
        const std::string user = Utf8(settings_.user), password = Utf8(settings_.password);
        SmtpReply reply;
        // PLAIN is preferred when it is offered. The command carrying the credentials is zeroed as
        // soon as it has been sent.
        if (check::OffersAuthMechanism(ehlo_, "PLAIN")) {
            std::string command = "AUTH PLAIN " + check::AuthPlainToken(user, password);
            auto error = Command(command, reply);
            Wipe(command);
            if (error) return error;
        } else if (check::OffersAuthMechanism(ehlo_, "LOGIN")) {
            if (auto error = Command("AUTH LOGIN", reply)) return error;
            // Each LOGIN step goes on only while the server answers 334. Any other code falls
            // through to the checks at the end with that reply.
            if (reply.code == 334) {
                if (auto error = Command(check::Base64(user), reply)) return error;
            }
            if (reply.code == 334) {
                std::string token = check::Base64(password);
                auto error = Command(token, reply);
                Wipe(token);
                if (error) return error;
            }
        } else {
            return L"Der Mailserver bietet keine Anmeldung an, die Orvelle beherrscht (PLAIN oder LOGIN).";
        }
        // 235 means accepted, and 4xx or 5xx is a refusal shown with the server's text. Any other
        // code, such as a third 334, is reported as unexpected.
        if (reply.code == 235) return std::nullopt;
        if (reply.code >= 400) return L"Der Mailserver hat die Anmeldung abgelehnt: " + ServerText(reply);
        return Unexpected(reply);
    }

    std::optional<std::wstring> Send(const std::wstring& sender, const std::vector<std::wstring>& recipients,
                                     std::string_view message) {
        SmtpReply reply;
        if (auto error = Command("MAIL FROM:<" + Utf8(sender) + ">", reply)) return error;
        // Only 250 accepts the sender. The error names the address so the user can see which
        // setting to correct.
        if (reply.code != 250) return L"Der Mailserver hat den Absender „" + sender + L"“ abgelehnt: " + ServerText(reply);
        for (const auto& recipient : recipients) {
            if (auto error = Command("RCPT TO:<" + Utf8(recipient) + ">", reply)) return error;
            // Nothing is sent unless every recipient was taken: a list the user must mend is
            // told at once, not found out from the alarms some recipients never got.
            if (reply.code != 250 && reply.code != 251)
                return L"Der Mailserver hat den Empfänger „" + recipient + L"“ abgelehnt: " + ServerText(reply);
        }
        if (auto error = Command("DATA", reply)) return error;
        if (reply.code != 354) return Unexpected(reply);
        // The whole message goes out dot-stuffed in one write. Its answer is then read on its own,
        // because Write reads nothing.
        if (!Write(check::DotStuffed(message))) return Lost();
        if (auto error = Read(reply)) return error;
        if (reply.code != 250) return L"Der Mailserver hat die Nachricht nicht angenommen: " + ServerText(reply);
        return std::nullopt;
    }

    void Quit() {
        SmtpReply reply;
        // QUIT's reply and any error are ignored, because the message has already been accepted.
        Command("QUIT", reply);
    }

private:
    std::optional<std::wstring> StartTls() {
        // A failed handshake resets tls_, so later writes and reads never go through a
        // half-started channel.
        tls_ = std::make_unique<TlsChannel>();
        const std::wstring error = tls_->Start(socket_, settings_.host);
        if (!error.empty()) {
            tls_.reset();
            return error;
        }
        return std::nullopt;
    }

    bool Write(std::string_view bytes) { return tls_ ? tls_->Send(socket_, bytes) : socket_.SendAll(bytes); }

    std::optional<std::wstring> Command(std::string line, SmtpReply& reply) {
        line += "\r\n";
        const bool written = Write(line);
        // The line is zeroed whether or not it was written, because it may hold the AUTH token or
        // a base64 password.
        Wipe(line);
        if (!written) return Lost();
        return Read(reply);
    }

    std::optional<std::wstring> Read(SmtpReply& reply) {
        while (true) {
            // Whatever is already buffered is parsed first, since an earlier receive may have
            // brought a whole reply. Bytes past that reply stay in pending_ for the next read.
            switch (check::TakeSmtpReply(pending_, reply)) {
            case check::SmtpReplyState::Complete: return std::nullopt;
            case check::SmtpReplyState::Malformed:
                return L"Der Mailserver antwortete unerwartet: " + Shown(pending_);
            case check::SmtpReplyState::Incomplete: break;
            }
            // More is read only while the reply is incomplete. Past 64 KiB without a complete
            // reply, the read gives up rather than let the buffer grow without bound.
            if (pending_.size() > kMaxReplyBytes) return L"Der Mailserver antwortete unerwartet: eine Antwort ohne Ende.";
            const bool received = tls_ ? tls_->Receive(socket_, pending_) : socket_.Receive(pending_);
            if (!received) return Lost();
        }
    }

    // The socket's timeout flag alone decides which of the two texts is given.
    std::wstring Lost() const {
        return socket_.TimedOut() ? L"Der Mailserver antwortete nicht rechtzeitig."
                                  : L"Der Mailserver hat die Verbindung unerwartet beendet.";
    }
    static std::wstring Unexpected(const SmtpReply& reply) { return L"Der Mailserver antwortete unerwartet: " + ServerText(reply); }
    static void Wipe(std::string& secret) {
        // Writing through a volatile reference keeps the compiler from dropping the zeroing of a
        // string that is about to be freed.
        for (char& c : secret) static_cast<volatile char&>(c) = 0;
    }

    const SmtpSettings& settings_;
    SmtpSocket socket_;
    std::unique_ptr<TlsChannel> tls_;
    std::string pending_;  // received, not yet read as a reply
    SmtpReply ehlo_;
};

// Checks made before connecting, in order; the first failure is the one reported.
std::optional<std::wstring> SettingsError(const SmtpSettings& settings, const std::wstring& sender,
                                          const std::vector<std::wstring>& recipients) {
    if (settings.host.empty()) return L"Kein Mailserver angegeben.";
    if (settings.port == 0) return L"Der Port des Mailservers fehlt.";
    // The one place a password could leave in the clear: never, whatever the server offers.
    if (settings.security == SmtpSecurity::None && !settings.user.empty())
        return L"Ohne Verschlüsselung sendet Orvelle kein Kennwort. Bitte STARTTLS oder SSL/TLS wählen.";
    // The sender and then each recipient are checked, and the first invalid address is named in
    // the error.
    if (!check::IsMailAddress(U16(sender))) return L"Die Absenderadresse „" + sender + L"“ ist keine gültige E-Mail-Adresse.";
    if (recipients.empty()) return L"Kein Empfänger angegeben.";
    for (const auto& recipient : recipients)
        if (!check::IsMailAddress(U16(recipient)))
            return L"Die Empfängeradresse „" + recipient + L"“ ist keine gültige E-Mail-Adresse.";
    return std::nullopt;
}

}  // namespace

// Returns sent=false with the first error text, or sent=true with "gesendet" after the server has
// accepted the message.
SmtpOutcome SendSmtpMail(const SmtpSettings& settings, const std::wstring& sender,
                         const std::vector<std::wstring>& recipients, std::string_view message) {
    if (auto error = SettingsError(settings, sender, recipients)) return {false, *error};
    Dialogue dialogue(settings);
    std::optional<std::wstring> error = dialogue.Connect();
    if (!error) error = dialogue.Hello();
    // STARTTLS only when it was chosen. With implicit TLS the channel has been running since
    // Connect.
    if (!error && settings.security == SmtpSecurity::StartTls) error = dialogue.UpgradeToTls();
    // Login only happens with a user set, and SettingsError has already refused a user on an
    // unencrypted connection.
    if (!error && !settings.user.empty()) error = dialogue.LogIn();
    if (!error) error = dialogue.Send(sender, recipients, message);
    if (error) return {false, *error};
    dialogue.Quit();
    return {true, L"gesendet"};
}

}  // namespace orvelle::abgleich
