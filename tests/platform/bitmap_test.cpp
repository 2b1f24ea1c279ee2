/*
 * Checks how a colour is packed into a Pixel and read back.
 */
#include <gtest/gtest.h>

#include "platform/bitmap.h"

TEST(Bitmap, RgbPacksAndUnpacksEachComponent) {
    const Pixel p = Rgb(19, 70, 91);
    // 19, 70 and 91 are 0x13, 0x46 and 0x5B, below a top byte of 0xFF.
    EXPECT_EQ(p, 0xFF13465Bu);
    EXPECT_EQ(RedOf(p), 19);
    EXPECT_EQ(GreenOf(p), 70);
    EXPECT_EQ(BlueOf(p), 91);
}
