#include "abgleich/shell_opens.h"

#include "abgleich/report_file.h"
#include "abgleich/test_hooks.h"
#include "runtime/open_with_shell.h"
#include "runtime/wide_text.h"

#include <windows.h>

namespace orvelle::abgleich {

void OpenInBrowser(const check::WebAddress& address) {
    if (address.kind != check::AddressKind::Web) return;
    const std::wstring url = runtime::ToWideText(address.url);
    if (NoticeLogActive()) {
        AppendToNoticeLog(L"Browser", url);
        return;
    }
    runtime::OpenWithShell(nullptr, L"open", url, SW_SHOWNORMAL);  // long addresses too
}

void OpenReport(const std::wstring& path, const std::wstring& anchor) {
    if (NoticeLogActive()) {
        AppendToNoticeLog(L"Bericht", path, anchor);
        return;
    }
    const std::wstring jump = anchor.empty() ? std::wstring() : WriteJumpPage(path, anchor);
    runtime::OpenWithShell(nullptr, L"open", jump.empty() ? path : jump, SW_SHOWNORMAL);
}

}  // namespace orvelle::abgleich
