#pragma once
// Starting a program from a command line and waiting, a bounded time, until it has started.
#include <windows.h>

#include <string>

namespace orvelle::runtime {

// How long a start is waited for: a browser that hangs on its start costs this, not the caller.
inline constexpr DWORD kStartWaitMs = 5000;

// Starts the command line (the program's path first, as CreateProcess reads it) with the show
// mode, then waits until the new process waits for input or has ended, at most kStartWaitMs.
// False when it could not be started at all.
bool StartAndAwaitStart(std::wstring commandLine, int showMode);

}  // namespace orvelle::runtime
