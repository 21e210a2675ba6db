#include "app/list_images.h"

#include "runtime/handles.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace orvelle::testing {
namespace {

// A picture of the image list drawn on white, as the list view draws it on its background.
class DrawnPicture {
public:
    DrawnPicture(HIMAGELIST images, int index, int size)
        : screen_(nullptr), dc_(CreateCompatibleDC(screen_.get())),
          bitmap_(CreateCompatibleBitmap(screen_.get(), size, size)), selected_(dc_.get(), bitmap_.get()) {
        RECT all{0, 0, size, size};
        FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(images, index, dc_.get(), 0, 0, ILD_NORMAL);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc_.get(), x, y); }
    // The page's bottom edge lies in the last three rows, in the middle.
    bool OutlineNearTheBottom(int size) const {
        for (int y = size - 3; y < size; ++y)
            if (At(size / 2, y) == RGB(0x40, 0x40, 0x40)) return true;
        return false;
    }

private:
    runtime::WindowDC screen_;
    runtime::UniqueMemoryDC dc_;
    runtime::UniqueBitmap bitmap_;
    runtime::SelectedObject selected_;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);

bool Reddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; }
bool Bluish(COLORREF c) { return GetBValue(c) > 130 && GetRValue(c) < 90; }

// Both pictures come at the display's scale, drawn for it: at 150 % the page's outline reaches
// the bottom of a 24-pixel picture (a 16-pixel drawing in a 24-pixel cell would leave it empty
// there), the mask colour never shows, and picture 1 is the alarm form of picture 2.
TEST(ListImagesTest, BothPicturesComeDrawnForTheDisplaysScale) {
    struct Case {
        int dpi, size;
        POINT eye;  // a pixel of the eye's coloured ring
    } cases[] = {
        {96, 16, {4, 8}},
        {144, 24, {5, 12}},
        // No drawing of their own: the nearest one, scaled pixel for pixel.
        {120, 20, {4, 10}},
        {192, 32, {7, 16}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::ListImageSize(c.dpi), c.size) << c.dpi;
        const runtime::UniqueImageList images = app::CreateImageList1(c.dpi);
        ASSERT_TRUE(images) << c.dpi;
        ASSERT_EQ(ImageList_GetImageCount(images.get()), 2) << c.dpi;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images.get(), &cx, &cy);
        EXPECT_EQ(cx, c.size) << c.dpi;
        EXPECT_EQ(cy, c.size) << c.dpi;
        const DrawnPicture alarm(images.get(), 0, c.size), watched(images.get(), 1, c.size);
        for (const DrawnPicture* picture : {&alarm, &watched}) {
            EXPECT_EQ(picture->At(0, c.size - 1), kWhite) << c.dpi << " dpi: the mask colour shows";
            EXPECT_TRUE(picture->OutlineNearTheBottom(c.size)) << c.dpi << " dpi: the page ends short";
        }
        EXPECT_TRUE(Reddish(alarm.At(c.eye.x, c.eye.y))) << c.dpi << " dpi: picture 1 is not the alarm form";
        EXPECT_TRUE(Bluish(watched.At(c.eye.x, c.eye.y))) << c.dpi << " dpi: picture 2 has no blue eye";
    }
}

}  // namespace
}  // namespace orvelle::testing
