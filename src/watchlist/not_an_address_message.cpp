/*
 * Shows the not-an-address notice, owned by the top-level window that holds the list.
 */
#include "watchlist/not_an_address_message.h"

#include "env/inform_user.h"

namespace orvelle::watchlist {

void ShowNotAnInternetAddress(HWND list) {
    env::InformUser(GetAncestor(list, GA_ROOT), L"Dies scheint keine Internet-Adresse zu sein.");
}

}  // namespace orvelle::watchlist
