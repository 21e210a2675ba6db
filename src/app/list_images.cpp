#include "app/list_images.h"

#include "resource.h"

#include <commctrl.h>

#include <array>
#include <cstdlib>

namespace orvelle::app {
namespace {

// Each picture is drawn at these sizes on its own pixel grid (scripts/make_images.sh).
struct DrawnPicture {
    int size;
    int resource;
};
using DrawnSizes = std::array<DrawnPicture, 2>;
constexpr DrawnSizes kPicture1{{{16, IDB_LIST_PAGE}, {24, IDB_LIST_PAGE_24}}};
constexpr DrawnSizes kPicture2{{{16, IDB_LIST_WATCH}, {24, IDB_LIST_WATCH_24}}};

constexpr COLORREF kMaskColour = RGB(192, 192, 192);

// The drawing nearest to the wanted size (the larger one on a tie): scaled by less, it keeps
// more of its shape.
int NearestDrawing(const DrawnSizes& sizes, int size) {
    const DrawnPicture* best = &sizes[0];
    for (const DrawnPicture& drawn : sizes)
        if (std::abs(drawn.size - size) <= std::abs(best->size - size)) best = &drawn;
    return best->resource;
}

// The bitmap at exactly size x size pixels. A size no drawing has (125 %, 200 %) is scaled pixel
// for pixel (COLORONCOLOR), never blended: a blended edge pixel is no longer the mask colour and
// would show as a grey fringe around the picture.
runtime::UniqueBitmap LoadPicture(const DrawnSizes& sizes, int size) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int resource = NearestDrawing(sizes, size);
    runtime::UniqueBitmap drawn(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, 0)));
    BITMAP info{};
    if (!drawn || !GetObjectW(drawn.get(), sizeof(info), &info) || info.bmWidth == size) return drawn;

    const runtime::WindowDC screen(nullptr);
    const runtime::UniqueMemoryDC source(CreateCompatibleDC(screen.get()));
    const runtime::UniqueMemoryDC target(CreateCompatibleDC(screen.get()));
    runtime::UniqueBitmap scaled(CreateCompatibleBitmap(screen.get(), size, size));
    if (!source || !target || !scaled) return drawn;
    {
        const runtime::SelectedObject from(source.get(), drawn.get());
        const runtime::SelectedObject to(target.get(), scaled.get());
        SetStretchBltMode(target.get(), COLORONCOLOR);
        StretchBlt(target.get(), 0, 0, size, size, source.get(), 0, 0, info.bmWidth, info.bmHeight,
                   SRCCOPY);
    }
    return scaled;
}

}  // namespace

int ListImageSize(int dpi) { return MulDiv(16, dpi, 96); }

runtime::UniqueImageList CreateImageList1(int dpi) {
    const int size = ListImageSize(dpi);
    runtime::UniqueImageList images(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 2, 0));
    for (const DrawnSizes* picture : {&kPicture1, &kPicture2}) {
        const runtime::UniqueBitmap bitmap = LoadPicture(*picture, size);
        ImageList_AddMasked(images.get(), bitmap.get(), kMaskColour);
    }
    return images;
}

}  // namespace orvelle::app
