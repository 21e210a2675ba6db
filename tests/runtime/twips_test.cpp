/*
 * Checks twips-to-pixel conversion at common dpis, and the twips in one pixel at 96 dpi.
 */
#include "runtime/twips.h"

#include <gtest/gtest.h>

namespace orvelle::runtime {

TEST(Twips, ConvertsAtCommonDpis) {
    // 9075 twips at 144 dpi is 907.5 pixels, expected as 908.
    struct Case { int twips, dpi, pixels; } cases[] = {
        {9300, 96, 620}, {6120, 96, 408}, {15, 96, 1}, {1440, 96, 96}, {1440, 120, 120},
        {9075, 144, 908}, {0, 96, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips;
    EXPECT_EQ(TwipsPerPixel(96), 15);
}

}  // namespace orvelle::runtime
