#include "abgleich/shell_opens.h"

#include "abgleich/test_hooks.h"
#include "check/file_url.h"
#include "runtime/wide_text.h"

#include <windows.h>
#include <shellapi.h>

namespace orvelle::abgleich {

void OpenInBrowser(const check::WebAddress& address) {
    if (address.kind != check::AddressKind::Web) return;
    const std::wstring url = runtime::ToWideText(address.url);
    if (NoticeLogActive()) {
        AppendToNoticeLog(L"Browser", url);
        return;
    }
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void OpenReport(const std::wstring& path, const std::wstring& anchor) {
    if (NoticeLogActive()) {
        AppendToNoticeLog(L"Bericht", path, anchor);
        return;
    }
    const std::wstring url = runtime::ToWideText(check::FileUrl(runtime::ToCoreText(path), runtime::ToCoreText(anchor)));
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace orvelle::abgleich
