#include "runtime/stroke_width.h"

#include <cstdint>

namespace orvelle::runtime {
namespace {

// Letters with many vertical stems, and an umlaut, as in the captions.
constexpr wchar_t kSample[] = L"Einstellungen Überwachungsliste";
constexpr int kSampleLength = static_cast<int>(sizeof(kSample) / sizeof(kSample[0])) - 1;
constexpr int kMargin = 2;

bool IsDark(std::uint32_t pixel) {
    const int grey = (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
    return grey < 128;
}

double MeanRunLength(const std::uint32_t* pixels, int width, int height) {
    long dark = 0, runs = 0;
    for (int y = 0; y < height; ++y) {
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
    return runs ? static_cast<double>(dark) / runs : 0.0;
}

}  // namespace

double StrokeWidth(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return 0.0;
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, kSample, kSampleLength, &extent);
    const int width = extent.cx + 2 * kMargin, height = extent.cy + 2 * kMargin;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    double result = 0.0;
    if (bitmap && bits) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, kMargin, kMargin, kSample, kSampleLength);
        GdiFlush();
        result = MeanRunLength(static_cast<const std::uint32_t*>(bits), width, height);
        SelectObject(dc, oldBitmap);
    }
    if (bitmap) DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return result;
}

}  // namespace orvelle::runtime
