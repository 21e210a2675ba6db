#include "watchlist/open_address.h"

#include "core/url_for_shell.h"
#include "core/web_target.h"
#include "env/inform_user.h"
#include "env/shell_open.h"
#include "runtime/open_with_shell.h"
#include "runtime/wide_text.h"
#include "watchlist/not_an_address_message.h"

namespace orvelle::watchlist {
namespace {

// Blanks and TABs around an address kept as the user gave it (a paste, an old list) are no part
// of it: " http://..." would count as no web address, and "  www..." would reach the browser as
// "http://%20%20www...".
std::wstring WithoutOuterBlanks(const std::wstring& address) {
    const size_t first = address.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return std::wstring();
    return address.substr(first, address.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

std::optional<std::wstring> WebTargetFor(const std::wstring& address) {
    const auto target = core::WebTargetFor(runtime::ToCoreText(WithoutOuterBlanks(address)));
    if (!target) return std::nullopt;
    return runtime::ToWideText(*target);
}

bool AdressSelectList_DblClick(const EntryEditor& editor) {
    const auto target = WebTargetFor(EditorAddress(editor));
    if (!target) {
        ShowNotAnInternetAddress(editor.list);
        return false;
    }
    const std::wstring encoded =
        runtime::ToWideText(core::PercentEncodeForShell(runtime::ToCoreText(*target)));
    if (encoded.size() > runtime::kLongestWebAddress) {
        env::InformUser(GetAncestor(editor.list, GA_ROOT),
                        L"Diese Adresse ist zu lang, um sie im Browser zu öffnen.");
        return false;
    }
    env::ShellOpen(encoded, 0);
    return true;
}

}  // namespace orvelle::watchlist
