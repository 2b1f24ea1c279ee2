/*
 * Gives DecodePng files held in memory and checks the bitmap it returns, or that it returns null.
 * Most pictures are described by header fields and plain samples, which the test writer packs into
 * a file, so the stored form stands next to the pixels it must produce; one file comes from Qt's
 * encoder instead. Transparency is expected to be blended over black already, with no mask left in
 * the result. The refusal tests cut or damage a valid file, or describe a picture that must not be
 * accepted.
 */
#include "platform/png_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>
#include <vector>

#include "tests/platform/image_writers.h"

namespace {

using testfiles::Bytes;
using testfiles::Png;
using testfiles::WritePng;

// Samples are listed one value per entry whatever the bit depth; the writer does the packing. The
// name serves to identify a failing case.
struct DecodeCase {
    std::string name;
    Png png;
    std::vector<Pixel> expected;  // every pixel, top row first
};

// A 3x2 picture in each stored form the decoder must understand.
std::vector<DecodeCase> DecodeCases() {
    // A flat run of red, green and blue triples: index 1 is 200, 100, 50 and index 3 is 0, 128,
    // 64.
    const Bytes palette = {10, 20, 30, 200, 100, 50, 255, 255, 255, 0, 128, 64};
    // Entries give width, height, bit depth, colour type, interlace flag and samples, then
    // palette, transparency and gamma bytes where needed. Grey of low depth is stretched to the
    // full range: 1 of 3 becomes 85, and 3 of 15 becomes 51. Alpha scales the colour towards
    // black: 200 at alpha 128 gives 200 * 128 / 255, about 100. A palette entry beyond the end of
    // the alpha list is opaque. For 16 bits, 0x0080 is just under half of 257 and gives 0, while
    // 0x0081 gives 1.
    return {
        {"Rgb8",
         {3, 2, 8, 2, false, {255, 0, 0, 0, 255, 0, 0, 0, 255, 19, 70, 91, 1, 2, 3, 250, 251, 252}},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(19, 70, 91), Rgb(1, 2, 3),
          Rgb(250, 251, 252)}},
        {"Rgb16ScaledToEightBits",
         {3,
          2,
          16,
          2,
          false,
          {0xFFFF, 0, 0x0101, 0x8080, 0x1234, 0xFEFF, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0x7F7F,
           0x0080, 0x0081, 0x4000, 0x4100, 0xC0C0}},
         // Each 16-bit value v becomes v / 257 rounded to the nearest.
         {Rgb(255, 0, 1), Rgb(128, 18, 254), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(127, 0, 1),
          Rgb(64, 65, 192)}},
        {"Palette8",
         {3, 2, 8, 3, false, {0, 1, 2, 3, 2, 1}, palette},
         {Rgb(10, 20, 30), Rgb(200, 100, 50), Rgb(255, 255, 255), Rgb(0, 128, 64),
          Rgb(255, 255, 255), Rgb(200, 100, 50)}},
        {"Palette4",
         {3, 2, 4, 3, false, {3, 0, 1, 1, 2, 0}, palette},
         {Rgb(0, 128, 64), Rgb(10, 20, 30), Rgb(200, 100, 50), Rgb(200, 100, 50),
          Rgb(255, 255, 255), Rgb(10, 20, 30)}},
        {"Palette1",
         {3, 2, 1, 3, false, {1, 0, 1, 0, 0, 1}, {0, 0, 0, 9, 8, 7}},
         {Rgb(9, 8, 7), Rgb(0, 0, 0), Rgb(9, 8, 7), Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(9, 8, 7)}},
        {"PaletteAlphaOverBlack",
         {3, 2, 8, 3, false, {0, 1, 2, 3, 0, 1}, palette, {255, 0, 128}},
         {Rgb(10, 20, 30), Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(0, 128, 64), Rgb(10, 20, 30),
          Rgb(0, 0, 0)}},
        {"Grey1",
         {3, 2, 1, 0, false, {0, 1, 1, 0, 0, 1}},
         {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 0),
          Rgb(255, 255, 255)}},
        {"Grey2",
         {3, 2, 2, 0, false, {0, 1, 2, 3, 3, 0}},
         {Rgb(0, 0, 0), Rgb(85, 85, 85), Rgb(170, 170, 170), Rgb(255, 255, 255), Rgb(255, 255, 255),
          Rgb(0, 0, 0)}},
        {"Grey4",
         {3, 2, 4, 0, false, {0, 3, 15, 8, 1, 14}},
         {Rgb(0, 0, 0), Rgb(51, 51, 51), Rgb(255, 255, 255), Rgb(136, 136, 136), Rgb(17, 17, 17),
          Rgb(238, 238, 238)}},
        {"Grey16",
         {3, 2, 16, 0, false, {0, 0xFFFF, 0x8080, 0x0101, 0x7F80, 0xFEFF}},
         {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(1, 1, 1), Rgb(127, 127, 127),
          Rgb(254, 254, 254)}},
        {"GreyAlphaOverBlack",
         {3, 2, 8, 4, false, {200, 128, 200, 255, 200, 0, 0, 0, 255, 255, 10, 51}},
         {Rgb(100, 100, 100), Rgb(200, 200, 200), Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(255, 255, 255),
          Rgb(2, 2, 2)}},
        {"RgbaOverBlack",
         {3, 2, 8, 6, false, {255, 0, 0, 0, 10,  20,  30,  255, 200, 100, 50, 128,
                              0,   0, 0, 0, 255, 255, 255, 1,   9,   9,   9,  254}},
         {Rgb(0, 0, 0), Rgb(10, 20, 30), Rgb(100, 50, 25), Rgb(0, 0, 0), Rgb(1, 1, 1),
          Rgb(9, 9, 9)}},
        {"RgbColourKeyOverBlack",
         {3,
          2,
          8,
          2,
          false,
          {5, 6, 7, 5, 6, 8, 5, 6, 7, 1, 1, 1, 5, 6, 7, 9, 9, 9},
          {},
          {0, 5, 0, 6, 0, 7}},
         {Rgb(0, 0, 0), Rgb(5, 6, 8), Rgb(0, 0, 0), Rgb(1, 1, 1), Rgb(0, 0, 0), Rgb(9, 9, 9)}},
        // The stored values are the pixels: a gamma chunk far from the screen's changes nothing.
        {"GammaChunkNotApplied",
         {3,
          2,
          8,
          2,
          false,
          {255, 0, 0, 0, 255, 0, 0, 0, 255, 19, 70, 91, 1, 2, 3, 250, 251, 252},
          {},
          {},
          {0, 1, 0x86, 0xA0}},
         {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(19, 70, 91), Rgb(1, 2, 3),
          Rgb(250, 251, 252)}},
    };
}

TEST(PngDecode, DecodesEveryStoredForm) {
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = WritePng(c.png);
        const BitmapHandle bitmap = DecodePng(bytes);
        // Must stop the test on null, as the next lines read through the handle.
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width, c.png.width);
        EXPECT_EQ(bitmap->height, c.png.height);
        EXPECT_EQ(bitmap->pixels, c.expected);
        // Holds for the transparent forms too, since their alpha has gone into the pixels.
        EXPECT_TRUE(bitmap->mask.empty());
    }
}

// A picture of every pass shape: interlaced and plain forms of the same pixels decode alike.
TEST(PngDecode, InterlacedEqualsPlain) {
    // The sizes reach different edges of the seven interlace passes: 1x1 leaves all but the first
    // pass empty, and 5x3 at one bit has rows that do not fill a byte.
    for (const auto& [width, height, colourType, depth] : std::vector<std::array<int, 4>>{
             {9, 9, 2, 8}, {1, 1, 2, 8}, {5, 3, 0, 1}, {13, 6, 6, 16}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " type " << colourType);
        Png png{width, height, depth, colourType};
        const int channels = testfiles::Channels(colourType);
        const unsigned top = (1u << depth) - 1;
        for (int i = 0; i < width * height * channels; ++i) {
            // A repeatable scatter of values, cut to the bit depth by the mask: 255 for 8 bits, 1
            // for one bit. Neighbouring samples are meant to differ so that a misplaced pixel
            // shows. The arithmetic is unsigned, so the product wraps without harm.
            png.samples.push_back((static_cast<unsigned>(i) * 2654435761u >> 7) & top);
        }
        const BitmapHandle plain = DecodePng(WritePng(png));
        // The samples stay the same and just the storage order changes, so the plain result can
        // serve as the expected one.
        png.interlaced = true;
        const BitmapHandle interlaced = DecodePng(WritePng(png));
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(interlaced, nullptr);
        EXPECT_EQ(interlaced->pixels, plain->pixels);
    }
}

// Compressed, filtered data as a real encoder writes it.
TEST(PngDecode, ReadsWhatQtWrites) {
    QImage image(37, 11, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Red reaches at most 36 * 7 = 252 and green 10 * 23 = 230, but the product can reach
            // 360 and needs the remainder to stay within a byte.
            image.setPixel(x, y, Rgb(x * 7, y * 23, (x * y) % 256));
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const BitmapHandle bitmap = DecodePng({reinterpret_cast<const unsigned char*>(data.constData()),
                                           static_cast<size_t>(data.size())});
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->width, 37);
    ASSERT_EQ(bitmap->height, 11);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Rows follow each other without padding, so pixel x,y is at y * 37 + x. The assertion
            // ends the test at the first mismatch.
            ASSERT_EQ(bitmap->pixels[y * 37 + x], image.pixel(x, y)) << x << "," << y;
        }
    }
}

Bytes SmallRgb() {
    return WritePng(
        {3, 2, 8, 2, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}});
}

TEST(PngDecode, EveryTruncationIsRefused) {
    const Bytes whole = SmallRgb();
    // The whole file must decode first, or the refusals below would prove nothing about the cut.
    ASSERT_NE(DecodePng(whole), nullptr);
    // Runs from no bytes at all up to one byte short of the full file.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(DecodePng({whole.data(), size}), nullptr) << "first " << size << " bytes";
    }
}

TEST(PngDecode, EveryCorruptByteOfTheImageIsRefused) {
    const Bytes whole = SmallRgb();
    // Signature, IHDR and IDAT (its length field, type, data and checksum): IEND excepted,
    // whose damage libpng may take for a missing trailer after a complete image.
    const std::size_t imageEnd = whole.size() - 12;
    for (std::size_t at = 0; at < imageEnd; ++at) {
        // A fresh copy each time keeps the damage to one flipped bit in one byte.
        Bytes damaged = whole;
        damaged[at] ^= 0x40;
        EXPECT_EQ(DecodePng(damaged), nullptr) << "byte " << at;
    }
}

// Headers that are well formed chunks but describe no picture we accept.
TEST(PngDecode, RefusesBadHeaders) {
    struct Case {
        const char* name;
        Png png;
    };
    // The over-wide picture is one pixel past the limit and has all its samples, three for each
    // pixel, so its width is what is wrong with it.
    const std::vector<Case> cases = {
        {"zero width", {0, 2, 8, 2}},
        {"wider than the limit",
         {kPngMaxSide + 1, 1, 8, 2, false, std::vector<unsigned>(3 * (kPngMaxSide + 1))}},
        {"RGB of 4 bits", {1, 1, 4, 2, false, {1, 2, 3}}},
        {"colour type 5", {1, 1, 8, 5, false, {1}}},
        {"palette without PLTE", {1, 1, 8, 3, false, {0}}},
    };
    for (const Case& c : cases) {
        Png png = c.png;
        if (png.colourType == 5) {
            // WritePng cannot pack an unknown type; write it as grey and change the header.
            png.colourType = 0;
            Bytes bytes = WritePng(png);
            // The colour type is at offset 25: 8 bytes of signature, 8 of chunk length and type, 8
            // of width and height, and 1 of bit depth come before it.
            bytes[25] = 5;
            // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12.
            // Left as it was, it would get the file refused for the checksum and not for the
            // colour type.
            const std::uint32_t crc = testfiles::Crc32(bytes.data() + 12, 17);
            for (int k = 0; k < 4; ++k) {
                // The checksum is stored with its highest byte first, at offsets 29 to 32.
                bytes[29 + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
            }
            EXPECT_EQ(DecodePng(bytes), nullptr) << c.name;
            // Skips the common check below, which would hand the unknown type to the writer.
            continue;
        }
        EXPECT_EQ(DecodePng(WritePng(png)), nullptr) << c.name;
    }
    // Input with no bytes and input without the signature must give null as well.
    EXPECT_EQ(DecodePng({}), nullptr);
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    EXPECT_EQ(DecodePng(text), nullptr);
}

}  // namespace
