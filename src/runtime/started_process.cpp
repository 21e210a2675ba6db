#include "runtime/started_process.h"

namespace orvelle::runtime {

bool StartAndAwaitStart(std::wstring commandLine, int showMode) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showMode);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    // A browser with windows is started once it waits for input; a launcher that hands the
    // address on to a running browser (winebrowser, cmd) has done its part when it ends.
    // WaitForInputIdle answers at once for a program without a message queue.
    const ULONGLONG begun = GetTickCount64();
    if (WaitForInputIdle(process.hProcess, kStartWaitMs) != 0) {
        const ULONGLONG spent = GetTickCount64() - begun;
        if (spent < kStartWaitMs) WaitForSingleObject(process.hProcess, static_cast<DWORD>(kStartWaitMs - spent));
    }
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace orvelle::runtime
