#pragma once
// One alarm as an HTTP POST to a push address, through WinHTTP: the time-outs of page fetches
// for each step, the stored HTTP proxy or else the system's proxy settings, as for pages. A
// redirect is followed only with the same method to the same scheme, host and port (307, 308):
// the message never goes to a host the user did not enter, nor turns into a GET. Blocks until the
// receiver answered or a time-out ended it: call it off the window's thread.
#include "abgleich/http_fetcher.h"
#include "check/push_message.h"

#include <string>

namespace orvelle::abgleich {

struct PushOutcome {
    bool sent = false;
    std::wstring text;  // German: "gesendet (HTTP-Status 200)" or why not
};

PushOutcome SendPush(const std::wstring& address, const check::PushRequest& request, const ProxySetting& proxy);

}  // namespace orvelle::abgleich
