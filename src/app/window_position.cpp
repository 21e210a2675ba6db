#include "app/window_position.h"

#include "core/stored_edge.h"
#include "runtime/center_on_screen.h"
#include "runtime/wide_text.h"
#include "settings/settings_store.h"

namespace orvelle::app {

void SaveWindowPosition(runtime::Form& window) {
    settings::SaveValue(L"_Top", std::to_wstring(window.TopTwips()));
    settings::SaveValue(L"_Left", std::to_wstring(window.LeftTwips()));
}

void RestoreWindowPosition(runtime::Form& window) {
    const int top = core::StoredEdge(runtime::ToCoreText(settings::GetValue(L"_Top", L"-1")));
    const int left = core::StoredEdge(runtime::ToCoreText(settings::GetValue(L"_Left", L"-1")));
    const SIZE screen = runtime::ScreenSizeTwips(window.Dpi());
    // Only the top-left corner has to lie on the screen; the comparisons are strict.
    if (screen.cy > top && screen.cx > left && top >= 0 && left >= 0) {
        window.SetTopTwips(top);
        window.SetLeftTwips(left);
    } else {
        runtime::CenterOnScreen(window);
    }
}

}  // namespace orvelle::app
