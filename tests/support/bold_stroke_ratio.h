#pragma once
// How much thicker a bold font's strokes come out than those of the same face and size drawn
// regular: about 1.5 to 2 for a real bold, 1 for a bold that only spaces the regular glyphs wider.
#include <windows.h>

namespace orvelle::testing {

double BoldStrokeRatio(HFONT font);

}  // namespace orvelle::testing
