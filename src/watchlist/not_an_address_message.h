#pragma once
#include <windows.h>

namespace orvelle::watchlist {

// "Dies scheint keine Internet-Adresse zu sein." with the information icon and an OK button,
// owned by the window that holds the list.
void ShowNotAnInternetAddress(HWND list);

}  // namespace orvelle::watchlist
