#include "check/login_origin.h"

namespace orvelle::check {

bool LoginBelongsTo(const UrlParts& written, const UrlParts& asking) {
    return written.secure == asking.secure && written.host == asking.host && written.port == asking.port;
}

}  // namespace orvelle::check
