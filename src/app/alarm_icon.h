#pragma once
// The alarm form of Orvelle's notification-area icon: the program's icon with a red disc in a
// white ring over its lower right quarter, drawn from the icon itself at whatever size the
// notification area uses, so it never looks like another program's icon.
#include <windows.h>

namespace orvelle::app {

// A new icon (the caller destroys it); null when the icon's pixels cannot be read.
HICON MakeAlarmIcon(HICON normal);

}  // namespace orvelle::app
