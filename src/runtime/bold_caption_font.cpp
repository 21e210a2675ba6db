#include "runtime/bold_caption_font.h"

#include "runtime/make_font.h"
#include "runtime/stroke_width.h"

namespace orvelle::runtime {
namespace {

constexpr int kCaptionCentiPoints = 825;
// A real bold draws its stems 1.5 to 2 times as wide as the regular face of the same size; a
// bold that only spaces the regular glyphs wider measures the same as the regular.
constexpr double kBoldStrokeRatio = 1.3;

bool StrokesThickerThanRegular(const UniqueFont& bold, const wchar_t* face, int dpi) {
    const UniqueFont regular = MakeFont(face, kCaptionCentiPoints, dpi, FW_NORMAL, false);
    if (!bold || !regular) return false;
    const double regularWidth = StrokeWidth(regular.get());
    return regularWidth > 0 && StrokeWidth(bold.get()) >= kBoldStrokeRatio * regularWidth;
}

}  // namespace

// Windows maps MS Sans Serif to a face with a true bold at every size. Wine has no such face: it
// substitutes one whose bold comes out faint at the smallest sizes (8.25 pt at 96 dpi), and its
// own Tahoma Bold has bold strokes only up to 12 pixels and draws the regular strokes, merely
// spaced wider, above that (8.25 pt from 120 dpi on). So each face's bold is measured at the
// size it is needed in, and the first that really is bold wins.
UniqueFont MakeBoldCaptionFont(int dpi) {
    for (const wchar_t* face : {L"MS Sans Serif", L"Tahoma"}) {
        UniqueFont bold = MakeFont(face, kCaptionCentiPoints, dpi, FW_BOLD, false);
        if (StrokesThickerThanRegular(bold, face, dpi)) return bold;
    }
    return MakeFont(L"MS Sans Serif", kCaptionCentiPoints, dpi, FW_BOLD, false);
}

}  // namespace orvelle::runtime
