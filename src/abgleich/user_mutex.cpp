/*
 * Builds per-user mutex names from the account's SID, or from the user name when the SID cannot be
 * read. It also wraps one such mutex: creating it tells whether this process came first, and
 * Acquire and Release track ownership. Release only releases a mutex that Acquire obtained.
 */
#include "abgleich/user_mutex.h"

#include <sddl.h>

#include <vector>

namespace orvelle::abgleich {
namespace {

std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    runtime::UniqueKernelHandle owned(token);
    DWORD bytes = 0;
    // This first call only learns the size and fails on purpose; a size of zero means the token
    // could not be read.
    GetTokenInformation(token, TokenUser, nullptr, 0, &bytes);
    if (bytes == 0) return {};
    std::vector<BYTE> buffer(bytes);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), bytes, &bytes)) return {};
    PWSTR text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) return {};
    std::wstring sid(text);
    LocalFree(text);
    return sid;
}

std::wstring UserName() {
    wchar_t name[257] = {};
    DWORD length = 257;
    // 257 characters hold the longest user name plus its terminator; if the call fails, the fixed
    // word "unbekannt" stands in.
    return GetUserNameW(name, &length) ? std::wstring(name) : std::wstring(L"unbekannt");
}

}  // namespace

std::wstring UserMutexName(const std::wstring& purpose) {
    std::wstring user = UserSid();
    if (user.empty()) user = UserName();
    // A backslash would open a namespace inside the name.
    for (wchar_t& c : user)
        if (c == L'\\') c = L'_';
    return L"Local\\Orvelle-Abgleich-" + purpose + L"-" + user;
}

UserMutex::UserMutex(const std::wstring& purpose) {
    // Cleared first so that GetLastError after CreateMutexW reflects only whether this call found
    // the mutex already existing.
    SetLastError(ERROR_SUCCESS);
    mutex_.reset(CreateMutexW(nullptr, FALSE, UserMutexName(purpose).c_str()));
    createdFirst_ = mutex_ && GetLastError() != ERROR_ALREADY_EXISTS;
}

bool UserMutex::Acquire(DWORD milliseconds) {
    if (!mutex_) return true;  // no mutex to be had: go on rather than never check
    const DWORD result = WaitForSingleObject(mutex_.get(), milliseconds);
    owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return owned_;
}

void UserMutex::Release() {
    if (owned_) ReleaseMutex(mutex_.get());
    owned_ = false;
}

}  // namespace orvelle::abgleich
