/*
 * Maps an error code from WinHTTP or from the socket layer to a short German phrase. Codes that
 * mean the same to a user share one phrase. A code not listed comes back as a generic text
 * carrying its decimal number.
 */
#include "abgleich/winhttp_error_text.h"

#include <winhttp.h>

namespace orvelle::abgleich {

// WinHTTP answers with its own codes on Windows; Wine's WinHTTP passes the socket's codes
// (10054, 10060, ...) on as they are, so both are here.
std::wstring WinHttpErrorText(DWORD error) {
    switch (error) {
    case ERROR_WINHTTP_TIMEOUT:
    // The WinHTTP timeout and the socket timeout read alike, so the user sees one text whichever
    // layer reported it.
    case WSAETIMEDOUT: return L"Zeitüberschreitung: der Server antwortet nicht";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    case WSAHOST_NOT_FOUND:
    case WSANO_DATA: return L"Server-Name nicht gefunden";
    // A temporary lookup failure is kept apart from a name that does not exist, because a later
    // retry may succeed.
    case WSATRY_AGAIN: return L"Server-Name zurzeit nicht auflösbar";
    case ERROR_WINHTTP_CANNOT_CONNECT: return L"keine Verbindung zum Server";
    case WSAECONNREFUSED: return L"der Server lehnt die Verbindung ab";
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH: return L"Netz oder Server nicht erreichbar";
    case WSAENETDOWN: return L"kein Netzwerk verfügbar";
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case WSAECONNABORTED:
    case WSAENETRESET: return L"Verbindung abgebrochen";
    case WSAECONNRESET: return L"Verbindung vom Server zurückgesetzt";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
    case ERROR_WINHTTP_HEADER_NOT_FOUND:
    case ERROR_WINHTTP_CHUNKED_ENCODING_HEADER_SIZE_OVERFLOW:
    // Malformed, missing or oversized parts of the answer all count as an invalid answer, except
    // overlong headers, which get their own text below.
    case ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW: return L"ungültige Antwort des Servers";
    case ERROR_WINHTTP_HEADER_SIZE_OVERFLOW: return L"die Kopfzeilen der Antwort sind zu lang (über 64 KB)";
    case ERROR_WINHTTP_INVALID_URL:
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return L"ungültige Adresse";
    // The https-to-http case is only an example; any redirect WinHTTP could not follow gets this
    // text.
    case ERROR_WINHTTP_REDIRECT_FAILED: return L"Weiterleitung nicht möglich (etwa von https nach http)";
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR: return L"sichere Verbindung fehlgeschlagen (Verschlüsselung)";
    // Every certificate failure shares one text; which check failed is not shown to the user.
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
        return L"sichere Verbindung fehlgeschlagen (Zertifikat)";
    case ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED: return L"der Server verlangt ein Zertifikat des Benutzers";
    case ERROR_WINHTTP_LOGIN_FAILURE: return L"Anmeldung abgelehnt";
    case ERROR_WINHTTP_AUTODETECTION_FAILED:
    case ERROR_WINHTTP_BAD_AUTO_PROXY_SCRIPT:
    case ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT:
        return L"Proxy-Einstellung nicht ermittelbar";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
    case ERROR_WINHTTP_SHUTDOWN: return L"Abruf abgebrochen";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return L"zu wenig Speicher";
    // Error 12345, for example, gives "unerwarteter Netzwerkfehler (Fehlercode 12345)" in decimal,
    // as std::to_wstring writes it.
    default: return L"unerwarteter Netzwerkfehler (Fehlercode " + std::to_wstring(error) + L")";
    }
}

}  // namespace orvelle::abgleich
