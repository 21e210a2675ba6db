#include "abgleich/winhttp_error_text.h"

#include <winhttp.h>

namespace orvelle::abgleich {

std::wstring WinHttpErrorText(DWORD error) {
    switch (error) {
    case ERROR_WINHTTP_TIMEOUT: return L"Zeitüberschreitung";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return L"Server-Name nicht gefunden";
    case ERROR_WINHTTP_CANNOT_CONNECT: return L"keine Verbindung zum Server";
    case ERROR_WINHTTP_CONNECTION_ERROR: return L"Verbindung abgebrochen";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: return L"ungültige Antwort des Servers";
    case ERROR_WINHTTP_INVALID_URL: return L"ungültige Adresse";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return L"Adressart nicht unterstützt";
    case ERROR_WINHTTP_REDIRECT_FAILED: return L"Weiterleitung nicht möglich";
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
        return L"sichere Verbindung fehlgeschlagen (Zertifikat)";
    case ERROR_WINHTTP_LOGIN_FAILURE: return L"Anmeldung abgelehnt";
    case ERROR_WINHTTP_AUTODETECTION_FAILED:
    case ERROR_WINHTTP_BAD_AUTO_PROXY_SCRIPT:
    case ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT:
        return L"Proxy-Einstellung nicht ermittelbar";
    default: return L"Netzwerkfehler " + std::to_wstring(error);
    }
}

}  // namespace orvelle::abgleich
