#pragma once
// A font of a face and a size in points, for a screen of the given dpi.
#include "runtime/handles.h"

#include <windows.h>

namespace orvelle::runtime {

// The logical height of a font of centiPoints / 100 points at the given dpi (negative: the
// character height, without the internal leading).
int FontHeight(int centiPoints, int dpi);

UniqueFont MakeFont(const wchar_t* face, int centiPoints, int dpi, int weight, bool italic);

}  // namespace orvelle::runtime
