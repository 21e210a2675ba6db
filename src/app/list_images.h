#pragma once
// ImageList1, the watch list's two pictures (1: an entry with a change not yet seen, 2: every
// other entry), made for the display's scale: 16 pixels square at 100 %, 24 at 150 %.
#include "runtime/handles.h"

namespace orvelle::app {

// The side of a list picture at the given dpi, in pixels: 16 at 96 dpi, scaled as the text is.
int ListImageSize(int dpi);
runtime::UniqueImageList CreateImageList1(int dpi);

}  // namespace orvelle::app
