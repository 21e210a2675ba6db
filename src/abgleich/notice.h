#pragma once
// A notification the check raises: a change, a page that is unreachable or reachable again.
#include <functional>
#include <string>

namespace orvelle::abgleich {

struct Notice {
    std::wstring title;
    std::wstring message;
    std::u16string changedPage;  // a change's page key: a click on it marks the change seen
    bool warning = false;        // unreachable
    // Called once the notice was put before the user (a balloon on screen, or the test hook's
    // log line): a notice stored until shown is taken out of its page's state only then.
    std::function<void()> shown;
};

using NoticeSink = std::function<void(const Notice&)>;

// Said when a change's page (of the entry named) could not be opened in the browser.
Notice BrowserNotOpenedNotice(const std::u16string& entryName);
// Writes the notice to the test hook's log; false when the hook is off.
bool LogNotice(const Notice& notice);

}  // namespace orvelle::abgleich
