#pragma once
// What the companion hands to the shell: a watched page, in the browser, and its report.
// With the test hook ORVELLE_ABGLEICH_LOG set, both are written to the log instead (the report
// as "Bericht<TAB>path", and "<TAB>anchor" when it has one).
#include "check/web_address.h"

#include <string>

namespace orvelle::abgleich {

// Web addresses only (http, https), already percent-encoded by ParseWebAddress, encoded once more
// so that nothing in them is expanded, and handed to the browser as one argument (see
// runtime/open_with_shell.h); one at a time, each after the last has started. False when the
// browser could not be started (or the address is no web address).
bool OpenInBrowser(const check::WebAddress& address);
// At the anchor (an entry's id) when there is one: through the page WriteJumpPage writes, since
// the shell drops or garbles a "#anchor" after a file's path or file URL.
void OpenReport(const std::wstring& path, const std::wstring& anchor = {});

}  // namespace orvelle::abgleich
