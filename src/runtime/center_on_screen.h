#pragma once
// Placing a form on the primary display.
#include "runtime/form.h"

namespace orvelle::runtime {

// Screen size of the primary display in twips (from the screen seam).
SIZE ScreenSizeTwips(int dpi);
// Centres the form on the primary display; a form larger than the screen overhangs both sides
// equally. The left edge is set before the top edge.
void CenterOnScreen(Form& window);

}  // namespace orvelle::runtime
