#pragma once
// Positions and sizes of the layout tables are in twips (1440 to the inch); windows want pixels.
#include <windows.h>

namespace orvelle::runtime {

inline constexpr int kTwipsPerInch = 1440;

// The system's DPI (the program is system-DPI aware), the same for both axes.
int SystemDpi();

inline int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, kTwipsPerInch); }
inline int PixelsToTwips(int pixels, int dpi) { return MulDiv(pixels, kTwipsPerInch, dpi); }

// Twips of one screen pixel (15 at 96 dpi).
inline int TwipsPerPixel(int dpi) { return kTwipsPerInch / dpi; }

}  // namespace orvelle::runtime
