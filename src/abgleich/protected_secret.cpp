/*
 * Wraps DPAPI's CryptProtectData and CryptUnprotectData for wide text, with a fixed entropy and no
 * prompts, and copies each result out of DPAPI's LocalAlloc buffer before freeing that buffer.
 */
#include "abgleich/protected_secret.h"

#include <wincrypt.h>

namespace orvelle::abgleich {
namespace {

// Tells DPAPI which program the blob is for; another program's blob with other entropy does not
// open here.
DATA_BLOB Entropy() {
    static const char kEntropy[] = "Orvelle-Abgleich SMTP";
    // The length leaves out the terminating null, so only the characters themselves serve as
    // entropy, and both directions must use exactly these bytes.
    return DATA_BLOB{static_cast<DWORD>(sizeof(kEntropy) - 1), reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy))};
}

}  // namespace

std::vector<BYTE> ProtectSecret(const std::wstring& text) {
    // Only the characters' bytes are protected, without a terminator, so the length alone marks
    // where the text ends when it is read back.
    DATA_BLOB in{static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                 reinterpret_cast<BYTE*>(const_cast<wchar_t*>(text.data()))};
    DATA_BLOB entropy = Entropy();
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"Orvelle-Abgleich", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    // The blob is copied into owned storage before LocalFree releases the buffer DPAPI allocated.
    std::vector<BYTE> blob(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    return blob;
}

std::optional<std::wstring> UnprotectSecret(const std::vector<BYTE>& blob) {
    if (blob.empty()) return std::nullopt;
    DATA_BLOB in{static_cast<DWORD>(blob.size()), const_cast<BYTE*>(blob.data())};
    DATA_BLOB entropy = Entropy();
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    std::optional<std::wstring> text;
    // An odd byte count cannot be wide text, so the result stays empty, but the buffer is still
    // wiped and freed.
    if (out.cbData % sizeof(wchar_t) == 0)
        text.emplace(reinterpret_cast<const wchar_t*>(out.pbData), out.cbData / sizeof(wchar_t));
    SecureZeroMemory(out.pbData, out.cbData);  // the clear text lives no longer than needed
    LocalFree(out.pbData);
    return text;
}

}  // namespace orvelle::abgleich
