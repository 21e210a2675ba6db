#include "watchlist/open_address.h"

#include "core/url_for_shell.h"
#include "core/web_target.h"
#include "env/shell_open.h"
#include "runtime/wide_text.h"
#include "watchlist/not_an_address_message.h"

namespace orvelle::watchlist {

std::optional<std::wstring> WebTargetFor(const std::wstring& address) {
    const auto target = core::WebTargetFor(runtime::ToCoreText(address));
    if (!target) return std::nullopt;
    return runtime::ToWideText(*target);
}

void AdressSelectList_DblClick(const EntryEditor& editor) {
    if (const auto target = WebTargetFor(EditorAddress(editor))) {
        env::ShellOpen(runtime::ToWideText(core::PercentEncodeForShell(runtime::ToCoreText(*target))), 0);
    } else {
        ShowNotAnInternetAddress(editor.list);
    }
}

}  // namespace orvelle::watchlist
