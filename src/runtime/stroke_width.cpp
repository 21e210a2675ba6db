/*
 * Draws a fixed sample text black on white into a 32-bit top-down DIB section and averages the
 * lengths of the dark horizontal runs. IsDark judges each pixel, MeanRunLength counts along the
 * rows, and StrokeWidth draws the sample. StrokeWidth returns 0 when a GDI object cannot be made.
 */
#include "runtime/stroke_width.h"

#include "runtime/handles.h"

#include <cstdint>

namespace orvelle::runtime {
namespace {

// Letters with many vertical stems, and an umlaut, as in the captions.
constexpr wchar_t kSample[] = L"Einstellungen Überwachungsliste";
constexpr int kSampleLength = static_cast<int>(sizeof(kSample) / sizeof(kSample[0])) - 1;
constexpr int kMargin = 2;

bool IsDark(std::uint32_t pixel) {
    // A pixel is dark when the mean of its three colour channels is below 128.
    const int grey = (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
    return grey < 128;
}

double MeanRunLength(const std::uint32_t* pixels, int width, int height) {
    long dark = 0, runs = 0;
    for (int y = 0; y < height; ++y) {
        // inRun is reset at each row, so a run never continues from one row into the next.
        bool inRun = false;
        for (int x = 0; x < width; ++x) {
            const bool isDark = IsDark(pixels[y * width + x]);
            if (isDark) {
                ++dark;
                if (!inRun) ++runs;
            }
            inRun = isDark;
        }
    }
    // A row ..##.### gives 5 dark pixels in 2 runs, a mean of 2.5; an image with no dark pixel
    // gives 0.
    return runs ? static_cast<double>(dark) / runs : 0.0;
}

}  // namespace

double StrokeWidth(HFONT font) {
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc) return 0.0;
    const SelectedObject selectedFont(dc.get(), font);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), kSample, kSampleLength, &extent);
    const int width = extent.cx + 2 * kMargin, height = extent.cy + 2 * kMargin;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // 32-bit rows need no padding, so row y begins at pixel y * width, as MeanRunLength assumes.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return 0.0;
    const SelectedObject selectedBitmap(dc.get(), bitmap.get());
    const RECT all{0, 0, width, height};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkMode(dc.get(), TRANSPARENT);
    TextOutW(dc.get(), kMargin, kMargin, kSample, kSampleLength);
    // GDI may batch its drawing; the flush makes sure the pixels are written before the bits are
    // read.
    GdiFlush();
    return MeanRunLength(static_cast<const std::uint32_t*>(bits), width, height);
}

}  // namespace orvelle::runtime
