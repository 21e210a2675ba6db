#pragma once
// How thick a font's strokes come out on the screen, measured on a drawn sample.
#include <windows.h>

namespace orvelle::runtime {

// The mean length, in pixels, of the runs of dark pixels along the rows of a sample text drawn
// black on white in the font: about the width of a vertical stem. A real bold draws its stems
// clearly wider than the regular face of the same size; a bold that only widens the spacing
// does not. 0 when the sample could not be drawn.
double StrokeWidth(HFONT font);

}  // namespace orvelle::runtime
