/*
 * Gives the screen's vertical DPI, or 96 when it cannot be read or is not positive.
 */
#include "runtime/twips.h"

#include "runtime/handles.h"

namespace orvelle::runtime {

int SystemDpi() {
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return dpi > 0 ? dpi : 96;
}

}  // namespace orvelle::runtime
