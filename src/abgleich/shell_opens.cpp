/*
 * Hands a web address or a report file to the shell with the "open" verb. While the notice log is
 * active, it only appends what would have been opened to that log.
 */
#include "abgleich/shell_opens.h"

#include "abgleich/report_file.h"
#include "abgleich/test_hooks.h"
#include "core/url_for_shell.h"
#include "runtime/open_with_shell.h"
#include "runtime/wide_text.h"

#include <windows.h>

namespace orvelle::abgleich {

bool OpenInBrowser(const check::WebAddress& address) {
    // Anything but a web address is refused before encoding, so no other kind of address reaches
    // the shell.
    if (address.kind != check::AddressKind::Web) return false;
    // The browser's command line may pass through cmd, which fills in %NAME%: the same encoding
    // as Orvelle's own open.
    const std::wstring url = runtime::ToWideText(core::PercentEncodeForShell(address.url));
    if (NoticeLogActive()) {
        AppendToNoticeLog(L"Browser", url);
        // In log mode the open counts as started, so callers behave as after a real browser start.
        return true;
    }
    return runtime::OpenWithShell(nullptr, L"open", url, SW_SHOWNORMAL) == runtime::ShellOpenResult::Started;
}

void OpenReport(const std::wstring& path, const std::wstring& anchor) {
    if (NoticeLogActive()) {
        AppendToNoticeLog(L"Bericht", path, anchor);
        return;
    }
    // With no anchor, no jump page is written. If the jump page comes back empty, the bare report
    // path is opened and the anchor is lost.
    const std::wstring jump = anchor.empty() ? std::wstring() : WriteJumpPage(path, anchor);
    runtime::OpenWithShell(nullptr, L"open", jump.empty() ? path : jump, SW_SHOWNORMAL);
}

}  // namespace orvelle::abgleich
