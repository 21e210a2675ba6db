#include "app/window_position.h"

#include "core/stored_edge.h"
#include "runtime/center_on_screen.h"
#include "runtime/wide_text.h"
#include "settings/settings_store.h"

#include <algorithm>
#include <string>

namespace orvelle::app {
namespace {

int StoredNumber(const wchar_t* key) {
    return core::StoredEdge(runtime::ToCoreText(settings::GetValue(key, L"-1")));
}

// The dpi the stored edges were measured at. Twips are pixels at a scale: the same twips lie 1.5
// times further right and down at 150 % than at 100 %. A position stored without it (by an
// earlier version) counts as measured at the present dpi.
int StoredDpi(int presentDpi) {
    const int dpi = StoredNumber(L"_Dpi");
    return dpi > 0 ? dpi : presentDpi;
}

// A stored edge as twips at the present dpi that name the same screen pixel as when it was
// stored. A negative edge stays as it is: it is refused either way.
int AtPresentDpi(int edge, int storedDpi, int presentDpi) {
    return edge < 0 ? edge : MulDiv(edge, storedDpi, presentDpi);
}

// Keeps a window of the given extent wholly on a screen of the given extent, along one axis.
int WithinScreen(int edge, int extent, int screen) {
    return std::max(0, std::min(edge, screen - extent));
}

}  // namespace

void SaveWindowPosition(runtime::Form& window) {
    settings::SaveValue(L"_Top", std::to_wstring(window.TopTwips()));
    settings::SaveValue(L"_Left", std::to_wstring(window.LeftTwips()));
    settings::SaveValue(L"_Dpi", std::to_wstring(window.Dpi()));
}

void RestoreWindowPosition(runtime::Form& window) {
    const int presentDpi = window.Dpi();
    const int storedDpi = StoredDpi(presentDpi);
    int top = AtPresentDpi(StoredNumber(L"_Top"), storedDpi, presentDpi);
    int left = AtPresentDpi(StoredNumber(L"_Left"), storedDpi, presentDpi);
    const SIZE screen = runtime::ScreenSizeTwips(presentDpi);
    // Only the top-left corner has to lie on the screen; the comparisons are strict.
    if (screen.cy > top && screen.cx > left && top >= 0 && left >= 0) {
        // Stored at another scale, the window now has another size in pixels: where it reached
        // past an edge, that comes from the change of scale, not from the user, and it is moved
        // back wholly onto the screen.
        if (storedDpi != presentDpi) {
            top = WithinScreen(top, window.HeightTwips(), screen.cy);
            left = WithinScreen(left, window.WidthTwips(), screen.cx);
        }
        window.SetTopTwips(top);
        window.SetLeftTwips(left);
    } else {
        runtime::CenterOnScreen(window);
    }
}

}  // namespace orvelle::app
