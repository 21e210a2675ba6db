#include "runtime/center_on_screen.h"

#include "runtime/seams.h"
#include "runtime/twips.h"

namespace orvelle::runtime {

SIZE ScreenSizeTwips(int dpi) {
    const SIZE pixels = CurrentSeams().ScreenSizePixels();
    const int perPixel = TwipsPerPixel(dpi);
    return SIZE{pixels.cx * perPixel, pixels.cy * perPixel};
}

void CenterOnScreen(Form& window) {
    const SIZE screen = ScreenSizeTwips(window.Dpi());
    // Whole twips already, so no rounding is needed; the division truncates toward zero.
    window.SetLeftTwips((screen.cx - window.WidthTwips()) / 2);
    window.SetTopTwips((screen.cy - window.HeightTwips()) / 2);
}

}  // namespace orvelle::runtime
