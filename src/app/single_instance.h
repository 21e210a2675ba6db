#pragma once
// One Orvelle per user session. Two running at once would each store their whole list after
// every change, the last write winning: an entry added in one and a deletion in the other would
// leave the store without the first's entry. A second start finds the first and ends without
// touching anything.
#include "runtime/handles.h"

#include <windows.h>

#include <string>

namespace orvelle::app {

// The message a plain second start sends to the first one's main window: show yourself.
UINT ShowFirstInstanceMessage();
// The name of the mutex that marks the running instance: in the session's namespace, named after
// the user, so that another user of the same session runs an Orvelle of their own.
std::wstring InstanceMutexName();

class SingleInstance {
public:
    // Claims the instance; false when another Orvelle of this user in this session holds it.
    bool Claim();
    // Lets go of the claim once the main window is unloaded: the process may live on for an
    // About dialog still open, but it stores nothing more, and a new start is a full start.
    void Release() { mutex_.reset(); }

private:
    runtime::UniqueKernelHandle mutex_;
};

// For a second start: a plain start asks the first one to show its window and come to the front
// (once its start-up has finished); a start with /AUTOSTART changes nothing.
void HandOverToFirstInstance(const std::wstring& arguments);

}  // namespace orvelle::app
