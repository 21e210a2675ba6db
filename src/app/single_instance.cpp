#include "app/single_instance.h"

#include "app/command_line.h"
#include "app/form1.h"
#include "product.h"
#include "runtime/handles.h"

#include <sddl.h>

namespace orvelle::app {
namespace {

constexpr int kWindowWaits = 100;
constexpr DWORD kWindowWaitMs = 50;

// The user's SID as text; the user name where the token cannot be read.
std::wstring UserIdentity() {
    std::wstring identity;
    HANDLE opened = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) {
        const runtime::UniqueKernelHandle token(opened);
        DWORD size = 0;
        GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        wchar_t* text = nullptr;
        if (size && GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) &&
            ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
            const runtime::UniqueLocal owned(text);
            identity = text;
        }
    }
    if (identity.empty()) {
        wchar_t name[257] = {};
        DWORD length = 257;
        if (GetUserNameW(name, &length)) identity = name;
    }
    return identity;
}

}  // namespace

UINT ShowFirstInstanceMessage() {
    static const UINT message = RegisterWindowMessageW(L"Orvelle.ShowMainWindow");
    return message;
}

std::wstring InstanceMutexName() {
    return std::wstring(L"Local\\") + product::kName + L"." + UserIdentity();
}

bool SingleInstance::Claim() {
    mutex_.reset(CreateMutexW(nullptr, FALSE, InstanceMutexName().c_str()));
    // Without a mutex (no rights to create it) the program runs as before rather than not at all.
    return !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

void HandOverToFirstInstance(const std::wstring& arguments) {
    if (IsAutostartSwitch(arguments)) return;
    // The first one makes its window right after claiming the instance; a start that came just
    // after that claim waits a moment for it. A window that never comes belongs to a first start
    // that ended meanwhile: nothing to show.
    HWND first = FindWindowW(kMainWindowClass, nullptr);
    for (int wait = 0; !first && wait < kWindowWaits; ++wait) {
        Sleep(kWindowWaitMs);
        first = FindWindowW(kMainWindowClass, nullptr);
    }
    if (!first) return;
    DWORD firstProcess = 0;
    GetWindowThreadProcessId(first, &firstProcess);
    // Only the process in the foreground may hand the foreground on.
    AllowSetForegroundWindow(firstProcess);
    PostMessageW(first, ShowFirstInstanceMessage(), 0, 0);
}

}  // namespace orvelle::app
