#pragma once
// The font of bold captions (frames, the bold buttons): MS Sans Serif 8.25 pt bold, or the
// nearest face whose bold really comes out bold at the screen's dpi.
#include "runtime/handles.h"

namespace orvelle::runtime {

UniqueFont MakeBoldCaptionFont(int dpi);

}  // namespace orvelle::runtime
