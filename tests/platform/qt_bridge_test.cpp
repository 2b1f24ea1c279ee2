/*
 * Checks the conversions between the program's bitmaps and fonts and Qt's, comparing exact pixel
 * values and sizes in both directions where there is a way back.
 */
#include "platform/qt_bridge.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>

namespace {

Bitmap TwoByTwo() {
    // Pixels run row by row: index 1 is (1, 0) and index 2 is (0, 1), so swapped axes would show.
    // The mask stays empty, which gives an image without alpha.
    return {2, 2, {Rgb(1, 2, 3), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(250, 251, 252)}};
}

TEST(QtBridge, ImagesGoThereAndBackUnchanged) {
    const Bitmap bitmap = TwoByTwo();
    const QImage image = ToQImage(bitmap);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), Rgb(0, 255, 0));
    const BitmapHandle back = FromQImage(image);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->pixels, bitmap.pixels);
}

TEST(QtBridge, MaskedPixelsBecomeSeeThrough) {
    Bitmap icon = TwoByTwo();
    // A 1 hides its pixel, in the same row order: here (0, 0) and (1, 1).
    icon.mask = {1, 0, 0, 1};
    const QImage image = ToQImage(icon);
    ASSERT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), Rgb(0, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

TEST(QtBridge, MalformedBitmapsGiveNullImages) {
    EXPECT_TRUE(ToQImage(Bitmap{}).isNull());
    // One pixel where 2 x 2 needs four.
    EXPECT_TRUE(ToQImage(Bitmap{2, 2, {Rgb(0, 0, 0)}}).isNull());
    Bitmap badMask = TwoByTwo();
    badMask.mask = {1};
    EXPECT_TRUE(ToQImage(badMask).isNull());
    EXPECT_EQ(FromQImage(QImage()), nullptr);
}

TEST(QtBridge, TranslucentImagesAreLaidOverBlack) {
    QImage image(3, 1, QImage::Format_ARGB32);
    // Each channel is scaled by alpha: 200 * 128 / 255 is about 100.
    image.setPixel(0, 0, qRgba(200, 100, 50, 128));
    image.setPixel(1, 0, qRgba(255, 255, 255, 0));
    image.setPixel(2, 0, qRgba(9, 8, 7, 255));
    const BitmapHandle bitmap = FromQImage(image);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixels, (std::vector<Pixel>{Rgb(100, 50, 25), Rgb(0, 0, 0), Rgb(9, 8, 7)}));
}

TEST(QtBridge, FontsTakeTheirPixelHeightAndWeight) {
    const QFont bold = ToQFont({"Tahoma", 9, true});
    EXPECT_EQ(bold.pixelSize(), 12);
    EXPECT_TRUE(bold.bold());
    const QFont regular = ToQFont({"Arial", 8, false});
    // Points become pixels at 96 per inch, rounded: 8 * 96 / 72 = 10.67 gives 11.
    EXPECT_EQ(regular.pixelSize(), 11);
    EXPECT_FALSE(regular.bold());
    // QFontInfo reports the font actually matched, which may be a substitute where Tahoma is not
    // installed.
    if (QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"))) {
        EXPECT_EQ(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
    }
}

}  // namespace
