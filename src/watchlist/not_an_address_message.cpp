#include "watchlist/not_an_address_message.h"

#include "product.h"
#include "runtime/seams.h"

namespace orvelle::watchlist {

void ShowNotAnInternetAddress(HWND list) {
    runtime::CurrentSeams().ShowMessage(GetAncestor(list, GA_ROOT),
                                        L"Dies scheint keine Internet-Adresse zu sein.",
                                        product::kName, MB_OK | MB_ICONINFORMATION);
}

}  // namespace orvelle::watchlist
