/*
 * Feeds DecodeIcon icon files built in memory and compares the resulting pixels and mask with
 * values worked out by hand. The good cases cover the colour depths, the choice between several
 * images and an embedded PNG. The bad cases start from one icon that decodes, then cut it short or
 * overwrite a few bytes, so a null result can be put down to that change.
 */
#include "platform/icon_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/image_writers.h"

namespace {

using testfiles::Bytes;
using testfiles::IconImage;
using testfiles::WriteIcon;

// The program's own kind of icon: 16x16, 256 colours, a mask clearing the corners.
IconImage TrayLikeIcon() {
    // Pixel number i uses palette entry i, and the entries all differ, so a flipped or shifted row
    // shows up as a wrong colour. Entry 17, for example, is 0x11EE08. The mask sets a 2x2 block in
    // the four corners, 16 pixels in all.
    IconImage image;
    for (unsigned i = 0; i < 256; ++i) {
        image.palette.push_back((i << 16) | ((255 - i) << 8) | (i / 2));
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.pixels.push_back(static_cast<std::uint32_t>(y * 16 + x));
            const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
            image.mask.push_back(corner ? 1 : 0);
        }
    }
    return image;
}

Pixel PaletteColour(unsigned i) {
    // Must stay in step with the palette formula in TrayLikeIcon, as the tests compare decoded
    // pixels with this.
    return Rgb(static_cast<int>(i), static_cast<int>(255 - i), static_cast<int>(i / 2));
}

TEST(IconDecode, Decodes256ColoursWithMaskTopRowFirst) {
    const BitmapHandle icon = DecodeIcon(WriteIcon({TrayLikeIcon()}));
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 16);
    ASSERT_EQ(icon->height, 16);
    // The sizes are asserted before the loop because it indexes both vectors without a bounds
    // check.
    ASSERT_EQ(icon->pixels.size(), 256u);
    ASSERT_EQ(icon->mask.size(), 256u);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int i = y * 16 + x;
            // Colours are compared under the masked corners too: the mask does not blank them.
            ASSERT_EQ(icon->pixels[i], PaletteColour(static_cast<unsigned>(i))) << x << "," << y;
            const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
            ASSERT_EQ(icon->mask[i], corner ? 1 : 0) << x << "," << y;
        }
    }
}

TEST(IconDecode, DecodesEveryDepth) {
    struct Case {
        std::string name;
        IconImage image;
        // Colours after blending over black: 0x80C86432 has alpha 128, so its red 200 becomes 200
        // * 128 / 255, which is 100.
        std::vector<Pixel> expected;
        std::vector<std::uint8_t> mask;
    };
    // 3x2 images: odd widths make every row padded.
    const std::vector<Case> cases = {
        {"1 bit",
         {3, 2, 1, {0x000000, 0xFFFFFF}, {1, 0, 1, 0, 0, 1}, {0, 1, 0, 0, 0, 1}},
         {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 0),
          Rgb(255, 255, 255)},
         {0, 1, 0, 0, 0, 1}},
        {"4 bits",
         {3, 2, 4, {0x102030, 0x405060, 0x708090}, {2, 1, 0, 0, 1, 2}, {}},
         {Rgb(0x70, 0x80, 0x90), Rgb(0x40, 0x50, 0x60), Rgb(0x10, 0x20, 0x30),
          Rgb(0x10, 0x20, 0x30), Rgb(0x40, 0x50, 0x60), Rgb(0x70, 0x80, 0x90)},
         {0, 0, 0, 0, 0, 0}},
        {"24 bits",
         {3, 2, 24, {}, {0x010203, 0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF, 0}, {1, 0, 0, 0, 0, 0}},
         {Rgb(1, 2, 3), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(0xAB, 0xCD, 0xEF),
          Rgb(0, 0, 0)},
         {1, 0, 0, 0, 0, 0}},
        // Alpha 0 is see-through even where the AND mask says otherwise; partial alpha over black.
        {"32 bits",
         {3,
          2,
          32,
          {},
          {0xFF102030, 0x00FFFFFF, 0x80C86432, 0xFF000000, 0x01FFFFFF, 0xFEFFFFFF},
          {}},
         {Rgb(0x10, 0x20, 0x30), Rgb(0, 0, 0), Rgb(100, 50, 25), Rgb(0, 0, 0), Rgb(1, 1, 1),
          Rgb(254, 254, 254)},
         {0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapHandle icon = DecodeIcon(WriteIcon({c.image}));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width, 3);
        EXPECT_EQ(icon->height, 2);
        EXPECT_EQ(icon->pixels, c.expected);
        EXPECT_EQ(icon->mask, c.mask);
    }
}

TEST(IconDecode, ChoosesTheRichest16x16Image) {
    IconImage big = TrayLikeIcon();
    big.width = 32;
    big.height = 32;
    big.pixels.assign(32 * 32, 7);
    // The copied mask has 256 entries, too few for 32x32, and the writer's at() would throw; an
    // empty mask stands for all zeros.
    big.mask.clear();
    IconImage poor{16, 16, 1, {0x000000, 0xFFFFFF}, std::vector<std::uint32_t>(256, 1), {}};
    const BitmapHandle icon = DecodeIcon(WriteIcon({big, poor, TrayLikeIcon()}));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    // Pixel 17 tells the three images apart: the large one has colour 7 there, the two-colour one
    // white, and the last one colour 17.
    EXPECT_EQ(icon->pixels[17], PaletteColour(17));

    // Without a 16x16 image the first one is taken.
    const BitmapHandle first = DecodeIcon(WriteIcon({big}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 32);
    EXPECT_EQ(first->pixels[0], PaletteColour(7));
}

TEST(IconDecode, DecodesAPngImage) {
    IconImage image;
    // The directory entry keeps the default 16x16 at 8 bits while the PNG is 2x1, so the two
    // expected pixels can come only from the PNG data.
    image.png = testfiles::WritePng({2, 1, 8, 2, false, {9, 8, 7, 6, 5, 4}});
    const BitmapHandle icon = DecodeIcon(WriteIcon({image}));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixels, (std::vector<Pixel>{Rgb(9, 8, 7), Rgb(6, 5, 4)}));
}

TEST(IconDecode, EveryTruncationIsRefused) {
    const Bytes whole = WriteIcon({TrayLikeIcon()});
    ASSERT_NE(DecodeIcon(whole), nullptr);
    // The file has 6 + 16 + 40 + 1024 + 256 + 64 = 1406 bytes, so the lengths 0 to 1405 are tried.
    // The last ones lack just part of the mask.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(DecodeIcon({whole.data(), size}), nullptr) << "first " << size << " bytes";
    }
}

TEST(IconDecode, RefusesMalformedFiles) {
    const Bytes good = WriteIcon({TrayLikeIcon()});
    constexpr std::size_t kInfo = 6 + 16;  // where the image's info header starts
    struct Case {
        const char* name;
        // Offset from the start of the file. Fields are little-endian, and bytes that are not
        // overwritten keep their good value: one byte 33 turns the doubled height 32 into 33.
        std::size_t at;
        std::vector<unsigned char> bytes;  // written at `at`
    };
    const std::vector<Case> cases = {
        {"reserved word set", 0, {1}},
        {"a cursor file", 2, {2}},
        {"no images", 4, {0, 0}},
        {"image offset past the end", 6 + 12, {0xFF, 0xFF, 0, 0}},
        {"info header too small", kInfo, {12}},
        {"zero width", kInfo + 4, {0, 0, 0, 0}},
        {"negative width", kInfo + 4, {0xF0, 0xFF, 0xFF, 0xFF}},
        {"odd double height", kInfo + 8, {33}},
        {"two planes", kInfo + 12, {2}},
        {"7 bits per pixel", kInfo + 14, {7}},
        {"compressed", kInfo + 16, {1}},
        {"palette larger than 256", kInfo + 32, {0x01, 0x01}},
        {"index beyond a short palette", kInfo + 32, {0x10}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that changes do not add up.
        Bytes bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(DecodeIcon(bad), nullptr) << c.name;
    }
    EXPECT_EQ(DecodeIcon({}), nullptr);
}

}  // namespace
