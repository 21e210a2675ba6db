#pragma once
// Orvelle's main window, found from another process.
#include <windows.h>

#include <optional>

namespace orvelle::probe {

// The main window of the running Orvelle, shown or hidden; null when none runs.
HWND FindMainWindow();

// Where the main window lies on the screen, as the window manager of Wine or Windows reports it.
struct WindowGeometry {
    RECT outer;       // the whole window, frame included
    POINT client;     // the top-left corner of the client area
    bool shown;
    POINT closeBox;   // the centre of the close box in the caption
    int captionRow;   // a row through the middle of the caption
};

// Empty when the window's caption or close box cannot be found.
std::optional<WindowGeometry> MeasureWindow(HWND window);

}  // namespace orvelle::probe
