#include "platform/text_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "platform/bitmap_draw.h"

namespace {

using Point = std::pair<int, int>;

const Font kStripFont{"Tahoma", 9, true};
constexpr Pixel kTeal = Rgb(65, 148, 175);
constexpr Pixel kShadow = Rgb(0, 35, 55);
constexpr Pixel kLight = Rgb(230, 230, 240);

std::set<Point> PixelsOf(const Bitmap& bitmap, Pixel colour) {
    std::set<Point> points;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (GetPixel(bitmap, x, y) == colour) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

std::set<Point> Shifted(const std::set<Point>& points, int dx, int dy) {
    std::set<Point> moved;
    for (const auto& [x, y] : points) {
        moved.insert({x + dx, y + dy});
    }
    return moved;
}

TEST(TextDraw, TitleFontHasTahomaMetrics) {
    if (!RegisterWineFonts()) {
        GTEST_SKIP() << "fonts-wine is not installed: Tahoma has a stand-in of other widths";
    }
    // The advances of the face's 12-pixel bold strike, whose glyphs are the ones drawn.
    EXPECT_EQ(GetTextExtent(kStripFont, "No file played").width, 85);
    EXPECT_EQ(GetTextExtent(kStripFont, "No file played").height, 12);
}

// Words read whole: a line is drawn as its letters set end to end, each at the width of the ones
// before it, so no letter lands a pixel into its neighbour or a pixel away from it. The fonts
// are those of the title strip, the information panel, the playlist and the tooltips; the lines
// are theirs.
TEST(TextDraw, WordsAreTheirLettersSetEndToEnd) {
    if (!RegisterWineFonts()) {
        GTEST_SKIP() << "fonts-wine is not installed: the stand-in lays words out by fractions";
    }
    const Font fonts[] = {kStripFont,
                          {"Tahoma", 8, false},
                          {"Tahoma", 8, true},
                          {"Tahoma", 10, true},
                          {"Arial", 9, false}};
    // ("file" is left out: the face joins "fi" in one glyph of its own.)
    const char* lines[] = {"Multiple audio format player",
                           "Zolva Player",
                           "Version 1.06",
                           "zolva-player.example",
                           "Zolva Theme [0:23]",
                           "Evening Walk [0:25]",
                           "No played",
                           "FREE",
                           "Always on the top On/Off"};
    constexpr Pixel kPaper = Rgb(0, 0, 0);
    constexpr Pixel kInk = Rgb(255, 255, 255);
    for (const Font& font : fonts) {
        for (const std::string line : lines) {
            SCOPED_TRACE(line + " in " + std::to_string(font.points) + (font.bold ? " bold" : ""));
            const int width = GetTextExtent(font, line).width + 20;
            Bitmap whole = *CreateBitmap(width, 20, kPaper);
            Bitmap letters = *CreateBitmap(width, 20, kPaper);
            ASSERT_TRUE(TextOut(whole, 2, 2, line, {font, kInk, false}));
            int x = 2;
            for (const char letter : line) {
                const std::string one(1, letter);
                TextOut(letters, x, 2, one, {font, kInk, false});
                x += GetTextExtent(font, one).width;
            }
            EXPECT_EQ(x - 2, GetTextExtent(font, line).width);
            EXPECT_EQ(PixelsOf(whole, kInk), PixelsOf(letters, kInk));
        }
    }
}

TEST(TextDraw, ExtentsGrowWithTheText) {
    for (const Font& font : {kStripFont, Font{"Arial", 9, false}, Font{"Tahoma", 8, false}}) {
        SCOPED_TRACE(font.family);
        EXPECT_EQ(GetTextExtent(font, "").width, 0);
        const TextExtent one = GetTextExtent(font, "Song");
        const TextExtent two = GetTextExtent(font, "Song Song");
        EXPECT_GT(one.width, 10);
        EXPECT_GT(two.width, 2 * one.width);
        EXPECT_EQ(one.height, two.height);
        EXPECT_GT(one.height, FontPixelHeight(font.points) - 2);
    }
    // Text is UTF-8: two bytes of one letter measure as that letter, not as two.
    EXPECT_LT(GetTextExtent(kStripFont, "\xC3\xA9").width,
              GetTextExtent(kStripFont, "\xC3\x83\xC2\xA9").width);
    EXPECT_GT(GetTextExtent(Font{"Tahoma", 14, true}, "Zolva").width,
              GetTextExtent(Font{"Tahoma", 9, true}, "Zolva").width);
}

// Opaque text fills exactly its box; glyph pixels are exactly the text colour (no smoothing).
TEST(TextDraw, OpaqueTextFillsItsBoxOnly) {
    Bitmap bitmap = *CreateBitmap(120, 20, Rgb(1, 2, 3));
    const TextExtent extent = GetTextExtent(kStripFont, "No file played");
    ASSERT_TRUE(TextOut(bitmap, 5, 4, "No file played", {kStripFont, kLight, true, kTeal}));
    int glyphPixels = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const bool inBox = x >= 5 && x < 5 + extent.width && y >= 4 && y < 4 + extent.height;
            const Pixel p = GetPixel(bitmap, x, y);
            if (!inBox) {
                ASSERT_EQ(p, Rgb(1, 2, 3)) << x << "," << y;
            } else {
                ASSERT_TRUE(p == kTeal || p == kLight) << x << "," << y;
                glyphPixels += p == kLight;
            }
        }
    }
    EXPECT_GT(glyphPixels, 100);
}

// Transparent text leaves the background; its glyphs are the opaque text's glyphs.
TEST(TextDraw, TransparentTextDrawsTheSameGlyphs) {
    Bitmap opaque = *CreateBitmap(100, 16, kTeal);
    Bitmap clear = *CreateBitmap(100, 16, Rgb(9, 9, 9));
    ASSERT_TRUE(TextOut(opaque, 3, 1, "Ag [3:05]", {kStripFont, kLight, true, kTeal}));
    ASSERT_TRUE(TextOut(clear, 3, 1, "Ag [3:05]", {kStripFont, kLight, false, Rgb(255, 0, 0)}));
    const std::set<Point> glyphs = PixelsOf(opaque, kLight);
    EXPECT_FALSE(glyphs.empty());
    EXPECT_EQ(PixelsOf(clear, kLight), glyphs);
    EXPECT_EQ(PixelsOf(clear, Rgb(9, 9, 9)).size(), 100u * 16u - glyphs.size());
}

// The title line's look: a shadow one pixel right and down, then the light text over it.
TEST(TextDraw, ShadowShowsRightAndBelowEachGlyph) {
    Bitmap strip = *CreateBitmap(204, 16, kTeal);
    const int x = 102 - GetTextExtent(kStripFont, "No file played").width / 2;
    ASSERT_TRUE(TextOut(strip, x + 1, 2, "No file played", {kStripFont, kShadow, true, kTeal}));
    ASSERT_TRUE(TextOut(strip, x, 1, "No file played", {kStripFont, kLight, false, kTeal}));

    const std::set<Point> light = PixelsOf(strip, kLight);
    const std::set<Point> shadow = PixelsOf(strip, kShadow);
    EXPECT_EQ(light.size() + shadow.size() + PixelsOf(strip, kTeal).size(), 204u * 16u);
    const std::set<Point> cast = Shifted(light, 1, 1);
    for (const Point& p : shadow) {
        EXPECT_TRUE(cast.count(p)) << "stray shadow at " << p.first << "," << p.second;
    }
    for (const Point& p : cast) {
        EXPECT_TRUE(light.count(p) || shadow.count(p))
            << "no shadow at " << p.first << "," << p.second;
    }
    // Centred: as much teal to the left of the text as to the right, give or take a pixel
    // (the glyphs' side bearings).
    int left = 204, right = 0;
    for (const auto& [px, py] : light) {
        left = std::min(left, px);
        right = std::max(right, px);
    }
    EXPECT_NEAR(left, 203 - right, 3);
    EXPECT_GE(left, x);
}

// Text partly outside the bitmap draws the part inside, exactly as that part of the same text
// drawn whole; text wholly outside leaves every pixel as it was.
TEST(TextDraw, ClipsToTheBitmapAndRefusesMalformedOnes) {
    constexpr Pixel kPaper = Rgb(1, 2, 3);
    constexpr int kWidth = 40, kHeight = 12, kMargin = 120;
    const TextStyle style{kStripFont, kLight, true, kTeal};
    const TextExtent extent = GetTextExtent(kStripFont, "Clipped text");
    ASSERT_LT(extent.width, kMargin);
    struct {
        Point at;
        bool partlyInside;
    } cases[] = {
        {{-30, -5}, true},
        {{30, 6}, true},
        {{-extent.width + 3, 0}, true},
        {{190, 10}, false},
        {{5000, 5000}, false},
        {{-5000, 0}, false},
        {{0, 12}, false},
        {{-extent.width, 0}, false},
    };
    for (const auto& c : cases) {
        const auto [x, y] = c.at;
        Bitmap bitmap = *CreateBitmap(kWidth, kHeight, kPaper);
        EXPECT_TRUE(TextOut(bitmap, x, y, "Clipped text", style)) << x << "," << y;
        if (!c.partlyInside) {
            EXPECT_EQ(PixelsOf(bitmap, kPaper).size(), std::size_t{kWidth * kHeight})
                << x << "," << y;
            continue;
        }
        // The same text drawn whole into a bitmap with room around it.
        Bitmap whole = *CreateBitmap(kWidth + 2 * kMargin, kHeight + 2 * kMargin, kPaper);
        ASSERT_TRUE(TextOut(whole, x + kMargin, y + kMargin, "Clipped text", style));
        int differing = 0;
        for (int py = 0; py < kHeight; ++py) {
            for (int px = 0; px < kWidth; ++px) {
                differing +=
                    GetPixel(bitmap, px, py) != GetPixel(whole, px + kMargin, py + kMargin);
            }
        }
        EXPECT_EQ(differing, 0) << x << "," << y;
        EXPECT_FALSE(PixelsOf(bitmap, kLight).empty()) << x << "," << y;
    }
    Bitmap malformed{4, 4, {kTeal}};
    EXPECT_FALSE(TextOut(malformed, 0, 0, "x", {}));
    Bitmap empty;
    EXPECT_FALSE(TextOut(empty, 0, 0, "x", {}));
}

// Bold reads as bold at every size the skin uses: its strokes hold clearly more ink than the
// regular face's, also where the installed bold face draws thin stems (Wine's Tahoma Bold above
// 12 pixels), and every glyph pixel is the text colour exactly.
TEST(TextDraw, BoldHoldsMoreInkThanRegularAtEverySize) {
    const struct {
        const char* family;
        int points;
    } cases[] = {{"Tahoma", 5},  {"Tahoma", 8},  {"Tahoma", 9},
                 {"Tahoma", 10}, {"Tahoma", 14}, {"Arial", 9}};
    for (const auto& c : cases) {
        const auto ink = [&](bool bold) {
            const BitmapHandle canvas = CreateBitmap(300, 40);
            TextOut(*canvas, 2, 2, "Zolva Player 1.06",
                    {{c.family, c.points, bold}, Rgb(255, 255, 255), false});
            const std::set<Point> white = PixelsOf(*canvas, Rgb(255, 255, 255));
            EXPECT_EQ(white.size() + PixelsOf(*canvas, Rgb(0, 0, 0)).size(), 300u * 40u)
                << c.family << " " << c.points << (bold ? " bold" : "") << " is unsmoothed";
            return static_cast<int>(white.size());
        };
        const int regular = ink(false);
        EXPECT_GE(4 * ink(true), 5 * regular) << c.family << " " << c.points;
    }
}

// A simulated bold stays measurable: the ink ends within the extent TextOut reports.
TEST(TextDraw, BoldInkStaysWithinItsExtent) {
    for (const int points : {8, 10, 14}) {
        const Font font{"Tahoma", points, true};
        const TextExtent extent = GetTextExtent(font, "Version 1.06");
        const BitmapHandle canvas = CreateBitmap(extent.width + 20, extent.height);
        TextOut(*canvas, 0, 0, "Version 1.06", {font, Rgb(255, 255, 255), false});
        int right = -1;
        for (const auto& [x, y] : PixelsOf(*canvas, Rgb(255, 255, 255))) {
            right = std::max(right, x);
        }
        EXPECT_GT(right, extent.width / 2) << points;
        EXPECT_LT(right, extent.width) << points;
    }
}

}  // namespace
