#include "app/window_position.h"

#include "runtime/center_on_screen.h"
#include "settings/settings_store.h"

#include <climits>

namespace orvelle::app {

int StoredEdge(const std::wstring& text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative) i = 1;
    if (i == text.size()) return -1;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return -1;
        value = value * 10 + (text[i] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1) return -1;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return -1;
    return static_cast<int>(value);
}

void SaveWindowPosition(runtime::Form& window) {
    settings::SaveValue(L"_Top", std::to_wstring(window.TopTwips()));
    settings::SaveValue(L"_Left", std::to_wstring(window.LeftTwips()));
}

void RestoreWindowPosition(runtime::Form& window) {
    const int top = StoredEdge(settings::GetValue(L"_Top", L"-1"));
    const int left = StoredEdge(settings::GetValue(L"_Left", L"-1"));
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
