#include "watchlist/not_an_address_message.h"

#include "runtime/inform_user.h"

namespace orvelle::watchlist {

void ShowNotAnInternetAddress(HWND list) {
    runtime::InformUser(GetAncestor(list, GA_ROOT), L"Dies scheint keine Internet-Adresse zu sein.");
}

}  // namespace orvelle::watchlist
