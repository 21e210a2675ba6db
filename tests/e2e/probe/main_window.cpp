#include "main_window.h"

#include "app/form1_controls.h"

#include <algorithm>
#include <utility>

namespace orvelle::probe {
namespace {

LRESULT HitTest(HWND window, int x, int y) {
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

// The span of coordinates, from `from` towards `to`, along which `hit` first holds without a
// gap, as {lowest, highest}; empty when it never holds.
template <typename Hit>
std::optional<std::pair<int, int>> Span(int from, int to, Hit hit) {
    const int step = from <= to ? 1 : -1;
    std::optional<std::pair<int, int>> span;
    for (int v = from; v != to + step; v += step) {
        if (!hit(v)) {
            if (span) break;
            continue;
        }
        if (!span) span = std::pair{v, v};
        span->first = std::min(span->first, v);
        span->second = std::max(span->second, v);
    }
    return span;
}

}  // namespace

HWND FindMainWindow() { return FindWindowW(app::kMainWindowClass, nullptr); }

std::optional<WindowGeometry> MeasureWindow(HWND window) {
    WindowGeometry geometry{};
    if (!GetWindowRect(window, &geometry.outer)) return std::nullopt;
    ClientToScreen(window, &geometry.client);
    geometry.shown = IsWindowVisible(window) && !IsIconic(window);
    const RECT& outer = geometry.outer;

    // The window's own hit test tells where its caption and close box are: no frame widths,
    // caption heights or button sizes of one theme are assumed.
    const int middle = (outer.left + outer.right) / 2;
    const auto caption = Span(outer.top, geometry.client.y - 1,
                              [&](int y) { return HitTest(window, middle, y) == HTCAPTION; });
    if (!caption) return std::nullopt;
    geometry.captionRow = (caption->first + caption->second) / 2;
    // The close box is the right-most button of the caption.
    const auto closeColumns = Span(outer.right - 1, outer.left, [&](int x) {
        return HitTest(window, x, geometry.captionRow) == HTCLOSE;
    });
    if (!closeColumns) return std::nullopt;
    geometry.closeBox.x = (closeColumns->first + closeColumns->second) / 2;
    const auto closeRows = Span(outer.top, geometry.client.y - 1, [&](int y) {
        return HitTest(window, geometry.closeBox.x, y) == HTCLOSE;
    });
    if (!closeRows) return std::nullopt;
    geometry.closeBox.y = (closeRows->first + closeRows->second) / 2;
    return geometry;
}

}  // namespace orvelle::probe
