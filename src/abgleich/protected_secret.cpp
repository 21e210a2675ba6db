#include "abgleich/protected_secret.h"

#include <windows.h>
#include <dpapi.h>

namespace orvelle::abgleich {
namespace {

// Names what the blob is for; DPAPI keeps it beside the data.
constexpr wchar_t kDescription[] = L"Orvelle E-Mail-Kennwort";

}  // namespace

std::vector<unsigned char> ProtectSecret(const std::wstring& secret) {
    DATA_BLOB in{static_cast<DWORD>(secret.size() * sizeof(wchar_t)),
                 reinterpret_cast<BYTE*>(const_cast<wchar_t*>(secret.data()))};
    DATA_BLOB out{};
    // No UI: the companion runs unattended, and a prompt would wait for no one.
    if (!CryptProtectData(&in, kDescription, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return {};
    std::vector<unsigned char> blob(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    return blob;
}

UnprotectedSecret UnprotectSecret(const std::vector<unsigned char>& blob) {
    UnprotectedSecret result;
    DATA_BLOB in{static_cast<DWORD>(blob.size()), const_cast<BYTE*>(blob.data())};
    DATA_BLOB out{};
    if (blob.empty() || !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        result.error = L"Das gespeicherte Kennwort des E-Mail-Kontos lässt sich nicht lesen (es gehört einem anderen "
                       L"Benutzer oder ist beschädigt). Bitte das Kennwort neu eingeben.";
        return result;
    }
    if (out.cbData % sizeof(wchar_t) == 0) {
        result.secret.assign(reinterpret_cast<const wchar_t*>(out.pbData), out.cbData / sizeof(wchar_t));
        result.ok = true;
    } else {
        result.error = L"Das gespeicherte Kennwort des E-Mail-Kontos ist beschädigt. Bitte das Kennwort neu eingeben.";
    }
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return result;
}

}  // namespace orvelle::abgleich
