/*
 * Judges the certificate a mail server presented on a Schannel context. The chain is built for
 * server authentication, and its own trust errors are judged first. Only a chain without errors
 * then goes to the SSL policy for the host name, with a fallback for a host given as an IP
 * address. The result is empty when the certificate is accepted and a German message for the user
 * otherwise. The chain and the certificate are freed once they have been judged.
 */
#include "abgleich/server_certificate.h"

#include "abgleich/hex_code.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <wincrypt.h>
#include <schannel.h>

#include <cstring>

namespace orvelle::abgleich {
namespace {

const std::wstring kUntrusted =
    L"Das Zertifikat des Mailservers ist nicht vertrauenswürdig: es stammt nicht von einer Stelle, der Windows vertraut.";
const std::wstring kExpired = L"Das Zertifikat des Mailservers ist abgelaufen oder noch nicht gültig.";
const std::wstring kRevoked = L"Das Zertifikat des Mailservers wurde zurückgezogen.";
const std::wstring kWrongUsage = L"Das Zertifikat des Mailservers ist nicht für Server bestimmt.";

std::wstring NotForHost(const std::wstring& host) { return L"Das Zertifikat des Mailservers gilt nicht für „" + host + L"“."; }

// What the chain engine found wrong, before any policy: Wine's SSL policy lets a chain that
// ends at an unknown root pass, so the chain's own status is read first. Revocation is not
// asked for (a mail server's CA may be out of reach), so its "unknown" flags do not count.
std::wstring ChainError(const CERT_CHAIN_CONTEXT& chain) {
    // Masking the revocation-unknown and offline bits lets a chain whose only problem is an
    // unreachable revocation list count as without errors.
    const DWORD errors =
        chain.TrustStatus.dwErrorStatus & ~(CERT_TRUST_REVOCATION_STATUS_UNKNOWN | CERT_TRUST_IS_OFFLINE_REVOCATION);
    if (errors == CERT_TRUST_NO_ERROR) return {};
    // The checks run in order, so with several bits set the first match wins; an expired
    // certificate under an unknown root, for example, is reported as untrusted.
    if (errors & CERT_TRUST_IS_REVOKED) return kRevoked;
    if (errors & (CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN | CERT_TRUST_IS_NOT_SIGNATURE_VALID |
                  CERT_TRUST_IS_CYCLIC))
        return kUntrusted;
    if (errors & (CERT_TRUST_IS_NOT_TIME_VALID | CERT_TRUST_CTL_IS_NOT_TIME_VALID)) return kExpired;
    if (errors & CERT_TRUST_IS_NOT_VALID_FOR_USAGE) return kWrongUsage;
    // Any other remaining bits are shown in hex, so the cause can still be looked up.
    return L"Das Zertifikat des Mailservers wurde nicht anerkannt (Kettenfehler " + HexCode(errors) + L").";
}

std::wstring PolicyError(DWORD error, const std::wstring& host) {
    // The casts are needed because the CERT_E and TRUST_E constants are signed HRESULTs while the
    // policy status is a DWORD.
    switch (error) {
    case static_cast<DWORD>(CERT_E_UNTRUSTEDROOT):
    case static_cast<DWORD>(CERT_E_CHAINING):
    case static_cast<DWORD>(TRUST_E_CERT_SIGNATURE): return kUntrusted;
    case static_cast<DWORD>(CERT_E_CN_NO_MATCH): return NotForHost(host);
    case static_cast<DWORD>(CERT_E_EXPIRED): return kExpired;
    case static_cast<DWORD>(CERT_E_REVOKED): return kRevoked;
    case static_cast<DWORD>(CERT_E_WRONG_USAGE): return kWrongUsage;
    default: return L"Das Zertifikat des Mailservers wurde nicht anerkannt (Fehler " + HexCode(error) + L").";
    }
}

// A host given as an IP address matches the certificate's iPAddress names, byte for byte.
// Windows' and Wine's SSL policies compare DNS names only, so a server reached by its address
// would otherwise never pass.
bool NamesAddress(PCCERT_CONTEXT certificate, const std::wstring& host) {
    unsigned char address[16];
    int length = 0;
    // InetPtonW yields 4 bytes for IPv4 and 16 for IPv6 in network order, the form iPAddress names
    // hold; a DNS name returns false here at once.
    if (InetPtonW(AF_INET, host.c_str(), address) == 1)
        length = 4;
    else if (InetPtonW(AF_INET6, host.c_str(), address) == 1)
        length = 16;
    else
        return false;
    const CERT_INFO& info = *certificate->pCertInfo;
    // Only the subject alternative name extension is searched; the subject's common name is not.
    const CERT_EXTENSION* extension = CertFindExtension(szOID_SUBJECT_ALT_NAME2, info.cExtension, info.rgExtension);
    if (!extension) return false;
    CERT_ALT_NAME_INFO* names = nullptr;
    DWORD size = 0;
    // With the alloc flag the decoder allocates the structure itself, and it is released below
    // with LocalFree.
    if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ALTERNATE_NAME, extension->Value.pbData, extension->Value.cbData,
                             CRYPT_DECODE_ALLOC_FLAG, nullptr, &names, &size))
        return false;
    bool found = false;
    for (DWORD i = 0; i < names->cAltEntry && !found; ++i) {
        const CERT_ALT_NAME_ENTRY& entry = names->rgAltEntry[i];
        // Both the length and the bytes must match, so an IPv4 host never matches a 16-byte entry,
        // not even an IPv4-mapped one.
        found = entry.dwAltNameChoice == CERT_ALT_NAME_IP_ADDRESS && entry.IPAddress.cbData == static_cast<DWORD>(length) &&
                std::memcmp(entry.IPAddress.pbData, address, static_cast<std::size_t>(length)) == 0;
    }
    LocalFree(names);
    return found;
}

std::wstring CheckChain(PCCERT_CONTEXT certificate, const std::wstring& host) {
    // A writable array, because the usage list takes non-const LPSTR entries.
    char serverAuth[] = szOID_PKIX_KP_SERVER_AUTH;
    LPSTR usages[] = {serverAuth};
    CERT_CHAIN_PARA chainPara{};
    chainPara.cbSize = sizeof chainPara;
    // One usage combined with AND: a chain not valid for server authentication gets the
    // wrong-usage bit that ChainError reports.
    chainPara.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    chainPara.RequestedUsage.Usage.cUsageIdentifier = 1;
    chainPara.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    // The intermediate certificates the server sent lie in the certificate's own store.
    if (!CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &chainPara, 0, nullptr, &chain) || !chain)
        return L"Das Zertifikat des Mailservers ließ sich nicht prüfen (Fehler " + HexCode(GetLastError()) + L").";
    // The policy runs only on a chain without errors, so the host name is never judged for a
    // certificate that was already refused.
    std::wstring error = ChainError(*chain);
    if (error.empty()) {
        SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
        ssl.cbSize = sizeof ssl;
        // A server authentication type together with the host's name makes the policy compare the
        // certificate's names with the host.
        ssl.dwAuthType = AUTHTYPE_SERVER;
        ssl.pwszServerName = const_cast<wchar_t*>(host.c_str());
        CERT_CHAIN_POLICY_PARA policy{};
        policy.cbSize = sizeof policy;
        policy.pvExtraPolicyPara = &ssl;
        CERT_CHAIN_POLICY_STATUS status{};
        status.cbSize = sizeof status;
        if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status))
            error = L"Das Zertifikat des Mailservers ließ sich nicht prüfen (Fehler " + HexCode(GetLastError()) + L").";
        else if (status.dwError == static_cast<DWORD>(CERT_E_CN_NO_MATCH) && NamesAddress(certificate, host))
            error.clear();
        else if (status.dwError != 0)
            error = PolicyError(status.dwError, host);
    }
    // Once the chain has been built it is freed on each path, including when the policy call
    // itself failed.
    CertFreeCertificateChain(chain);
    return error;
}

}  // namespace

std::wstring ServerCertificateError(CtxtHandle& context, const std::wstring& host) {
    PCCERT_CONTEXT certificate = nullptr;
    // A failed query and a missing certificate both end with the same message, and nothing needs
    // freeing then.
    if (QueryContextAttributesW(&context, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &certificate) != SEC_E_OK || !certificate)
        return L"Der Mailserver hat kein Zertifikat vorgelegt.";
    std::wstring error = CheckChain(certificate, host);
    // The certificate context returned by the query is owned here and is freed after the check.
    CertFreeCertificateContext(certificate);
    return error;
}

}  // namespace orvelle::abgleich
