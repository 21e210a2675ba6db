#include "abgleich/settings_mode.h"

#include "abgleich/executable_path.h"
#include "abgleich/user_mutex.h"

namespace orvelle::abgleich {
namespace {

// The window another process of this user shows; it may still be on its way (the mutex is taken
// before the window exists), so it is looked for a little while.
void BringOpenWindowForward() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (HWND open = FindWindowW(SettingsWindow::kClassName, nullptr)) {
            if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
            SetForegroundWindow(open);
            return;
        }
        Sleep(100);
    }
}

}  // namespace

int RunSettingsWindow(HINSTANCE instance, SendTestMail sendTestMail) {
    UserMutex single(L"Einstellungen");
    if (!single.CreatedFirst()) {
        BringOpenWindowForward();
        return 0;
    }
    SettingsWindow window(std::move(sendTestMail));
    window.onClosed = [] { PostQuitMessage(0); };
    if (!window.Create(instance, SW_SHOWNORMAL)) return 1;
    SetForegroundWindow(window.Handle());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (window.Handle() && IsDialogMessageW(window.Handle(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

bool StartSettingsProcess() {
    std::wstring commandLine = L"\"" + ExecutablePath() + L"\" /EINSTELLUNGEN";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // The new process may bring its window to the front: this one was in the foreground (its menu).
    AllowSetForegroundWindow(process.dwProcessId);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace orvelle::abgleich
