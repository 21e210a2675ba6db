/*
 * Measures a font's stroke width against the same face rebuilt at normal weight and returns their
 * quotient, or 0 when the font is null or unreadable or the regular width is not positive.
 */
#include "bold_stroke_ratio.h"

#include "runtime/handles.h"
#include "runtime/stroke_width.h"

namespace orvelle::testing {

double BoldStrokeRatio(HFONT font) {
    LOGFONTW regular{};
    if (!font || !GetObjectW(font, sizeof(regular), &regular)) return 0.0;
    regular.lfWeight = FW_NORMAL;
    const runtime::UniqueFont regularFont(CreateFontIndirectW(&regular));
    const double regularWidth = runtime::StrokeWidth(regularFont.get());
    return regularWidth > 0 ? runtime::StrokeWidth(font) / regularWidth : 0.0;
}

}  // namespace orvelle::testing
