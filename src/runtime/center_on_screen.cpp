#include "runtime/center_on_screen.h"

#include "runtime/seams.h"
#include "runtime/twips.h"

namespace orvelle::runtime {

SIZE ScreenSizeTwips(int dpi) {
    // The same conversion as every position of a form, so that the two agree at any dpi.
    const SIZE pixels = CurrentSeams().ScreenSizePixels();
    return SIZE{PixelsToTwips(pixels.cx, dpi), PixelsToTwips(pixels.cy, dpi)};
}

void CenterOnScreen(Form& window) {
    const SIZE screen = ScreenSizeTwips(window.Dpi());
    // Whole twips already, so no rounding is needed; the division truncates toward zero.
    window.SetLeftTwips((screen.cx - window.WidthTwips()) / 2);
    window.SetTopTwips((screen.cy - window.HeightTwips()) / 2);
}

}  // namespace orvelle::runtime
