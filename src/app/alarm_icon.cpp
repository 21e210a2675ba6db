/*
 * Makes a badged copy of an icon in three steps that share one Pixels buffer. ReadIcon copies the
 * icon's pixels into a top-down 32-bit ARGB buffer. DrawBadge blends a white ring and a red disc
 * into the lower right corner with soft edges. BuildIcon makes a new icon from the buffer. A
 * failure in reading or building gives a null icon.
 */
#include "app/alarm_icon.h"

#include "runtime/handles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvelle::app {
namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // top-down rows, alpha in the high byte
};

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB rows run top-down, which is the order Pixels keeps.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The icon's colours with an alpha of their own, or, for an icon without one, opaque where its
// mask says so.
bool ReadIcon(HICON icon, Pixels& pixels) {
    ICONINFO parts{};
    if (!GetIconInfo(icon, &parts)) return false;
    const runtime::UniqueBitmap color(parts.hbmColor), mask(parts.hbmMask);
    BITMAP shape{};
    if (!color.get() || !GetObjectW(color.get(), sizeof(shape), &shape)) return false;
    pixels.width = shape.bmWidth;
    pixels.height = shape.bmHeight;
    const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
    pixels.argb.assign(count, 0);
    std::vector<std::uint32_t> maskBits(count, 0);
    BITMAPINFO info = TopDown32(pixels.width, pixels.height);
    const HDC screen = GetDC(nullptr);
    const bool read = GetDIBits(screen, color.get(), 0, pixels.height, pixels.argb.data(), &info, DIB_RGB_COLORS) &&
                      GetDIBits(screen, mask.get(), 0, pixels.height, maskBits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (!read) return false;
    // When every alpha byte is zero, the icon has no alpha of its own. A set mask bit then marks a
    // transparent pixel and a clear bit an opaque one.
    const bool hasAlpha = std::any_of(pixels.argb.begin(), pixels.argb.end(), [](std::uint32_t p) { return p >> 24; });
    if (!hasAlpha)
        for (std::size_t i = 0; i < count; ++i)
            pixels.argb[i] = (pixels.argb[i] & 0xFFFFFF) | ((maskBits[i] & 0xFFFFFF) ? 0u : 0xFF000000u);
    return true;
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, double cover) {
    if (cover <= 0) return under;
    // Every channel, alpha too, moves from under toward over by cover, capped at 1. For example, 0
    // toward 255 with cover 0.4 gives lround(102).
    auto channel = [&](int shift) {
        const double a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(a + (b - a) * std::min(cover, 1.0))) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// A disc with its centre in the lower right quarter, a pixel's cover found from its distance to
// the edge, so that the badge stays round at 16 pixels as at 32.
void DrawBadge(Pixels& pixels) {
    const double size = std::min(pixels.width, pixels.height);
    const double radius = size * 0.3, ring = std::max(1.0, size / 16.0);
    // For a 32-pixel icon the radius is 9.6 and cx is 21.9, so the far column (31) lies 9.1 from
    // the centre and still gets full white cover.
    const double cx = pixels.width - radius - 0.5, cy = pixels.height - radius - 0.5;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const double distance = std::hypot(x - cx, y - cy);
            std::uint32_t& pixel = pixels.argb[static_cast<std::size_t>(y) * pixels.width + x];
            // Cover drops from 1 to 0 over the one pixel around each edge, which softens it. The
            // red edge sits ring pixels inside the white one: 2 at 32 pixels, 1 at 16.
            pixel = Blend(pixel, 0xFFFFFFFF, radius + 0.5 - distance);                // white ring
            pixel = Blend(pixel, 0xFFD01818, radius - ring + 0.5 - distance);         // red disc
        }
    }
}

HICON BuildIcon(const Pixels& pixels) {
    BITMAPINFO info = TopDown32(pixels.width, pixels.height);
    void* bits = nullptr;
    const runtime::UniqueBitmap color(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!color.get() || !bits) return nullptr;
    std::copy(pixels.argb.begin(), pixels.argb.end(), static_cast<std::uint32_t*>(bits));
    // All of the mask shows the colour: the alpha decides.
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>((pixels.width + 15) / 16 * 2) * pixels.height, 0);
    const runtime::UniqueBitmap mask(CreateBitmap(pixels.width, pixels.height, 1, 1, zeros.data()));
    ICONINFO parts{TRUE, 0, 0, mask.get(), color.get()};
    // CreateIconIndirect copies the bitmaps, so both may be deleted when this function returns.
    return CreateIconIndirect(&parts);
}

}  // namespace

HICON MakeAlarmIcon(HICON normal) {
    Pixels pixels;
    // A null icon, an unreadable one or a zero size ends here, before any drawing.
    if (!normal || !ReadIcon(normal, pixels) || pixels.width <= 0 || pixels.height <= 0) return nullptr;
    DrawBadge(pixels);
    return BuildIcon(pixels);
}

}  // namespace orvelle::app
