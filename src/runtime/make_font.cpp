/*
 * Makes a screen font from a face, a size in hundredths of a point and a dpi, owned by the
 * returned wrapper.
 */
#include "runtime/make_font.h"

#include <cwchar>

namespace orvelle::runtime {

// For example, 975 at 96 dpi gives 93600 / 7200 = 13, so the height is -13.
int FontHeight(int centiPoints, int dpi) { return -MulDiv(centiPoints, dpi, 7200); }

UniqueFont MakeFont(const wchar_t* face, int centiPoints, int dpi, int weight, bool italic) {
    LOGFONTW lf{};
    lf.lfHeight = FontHeight(centiPoints, dpi);
    lf.lfWeight = weight;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy_s(lf.lfFaceName, face, _TRUNCATE);
    return UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace orvelle::runtime
