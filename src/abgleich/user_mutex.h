#pragma once
// Named mutexes of the companion, one set per user: in the Local\ namespace of the session and
// named with the user's SID, so that two users of one machine never block each other.
#include "runtime/handles.h"

#include <windows.h>

#include <string>

namespace orvelle::abgleich {

// "Local\Orvelle-Abgleich-<purpose>-<SID>" (the user name when the SID cannot be read).
std::wstring UserMutexName(const std::wstring& purpose);

class UserMutex {
public:
    explicit UserMutex(const std::wstring& purpose);
    // True when no other process of this user held the mutex when it was created here: the
    // mutex of the one background instance.
    bool CreatedFirst() const { return createdFirst_; }
    // Waits up to the milliseconds for it; an owner that ended without releasing counts as
    // released. Release undoes it.
    bool Acquire(DWORD milliseconds);
    void Release();

private:
    runtime::UniqueKernelHandle mutex_;
    bool createdFirst_ = false;
    bool owned_ = false;
};

}  // namespace orvelle::abgleich
