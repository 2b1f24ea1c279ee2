/*
 * Checks the bitmap drawing functions by drawing on small bitmaps and comparing the outcome with
 * pictures written as rows of characters. Shape tests run through tables of cases, each on a fresh
 * paper-coloured bitmap, so no case sees what another drew. Draw turns a bitmap into such rows
 * through GetPixel, which makes a failure readable as a picture. Coordinates reach as far as
 * INT_MIN and INT_MAX, because the functions must clip to the bitmap without overflowing.
 */
#include "platform/bitmap_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr Pixel kPaper = Rgb(0, 0, 0);
constexpr Pixel kInk = Rgb(255, 200, 0);

using Picture = std::vector<std::string>;

// The bitmap as rows of '.' (paper), '#' (ink) and '?' (anything else).
Picture Draw(const Bitmap& bitmap) {
    Picture rows;
    for (int y = 0; y < bitmap.height; ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width; ++x) {
            // A colour that is neither paper nor ink becomes '?', so a wrongly blended or
            // miscoloured pixel fails the comparison at its own place instead of passing for ink.
            const Pixel p = GetPixel(bitmap, x, y);
            row += p == kPaper ? '.' : p == kInk ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(BitmapDraw, CreatesFilledBitmapsOfSensibleSizes) {
    const BitmapHandle made = CreateBitmap(3, 2, kInk);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 3);
    EXPECT_EQ(made->height, 2);
    EXPECT_EQ(made->pixels, std::vector<Pixel>(6, kInk));
    // With no colour given, the fill is Rgb(0, 0, 0).
    EXPECT_EQ(CreateBitmap(1, 1)->pixels, std::vector<Pixel>{Rgb(0, 0, 0)});
    // Zero and negative sides are refused, and so is a side one above kBitmapMaxSide, even where
    // the other side is only 1 and the pixel count would be small.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {0, 5}, {5, 0}, {-1, 5}, {kBitmapMaxSide + 1, 1}, {1, INT_MAX}}) {
        EXPECT_EQ(CreateBitmap(width, height), nullptr) << width << "x" << height;
    }
}

TEST(BitmapDraw, CopiesAreIndependent) {
    Bitmap original{2, 1, {kInk, kPaper}};
    // The mask is a second vector beside the pixels, and a copy has to bring both.
    original.mask = {1, 0};
    const BitmapHandle copy = CopyBitmap(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->pixels, original.pixels);
    EXPECT_EQ(copy->mask, original.mask);
    // Writing to the copy must leave the original's ink alone: the two share no pixel storage.
    SetPixel(*copy, 0, 0, kPaper);
    EXPECT_EQ(GetPixel(original, 0, 0), kInk);
    // A 2x2 bitmap needs four pixels; this one holds one, so there is no whole picture to copy and
    // the result is null.
    EXPECT_EQ(CopyBitmap(Bitmap{2, 2, {kInk}}), nullptr);
}

TEST(BitmapDraw, PixelsInsideAndOutside) {
    Bitmap bitmap = *CreateBitmap(3, 2, kPaper);
    SetPixel(bitmap, 2, 1, kInk);
    // Each point is just past one edge of the 3x2 bitmap, or at the extremes of int. Writing there
    // does nothing and reading gives kNoPixel; the picture checked after the loop shows that no
    // write wrapped round into a neighbouring row.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MAX}}) {
        SetPixel(bitmap, x, y, kInk);
        EXPECT_EQ(GetPixel(bitmap, x, y), kNoPixel) << x << "," << y;
    }
    EXPECT_EQ(Draw(bitmap), (Picture{"...", "..#"}));
    FillBitmap(bitmap, kInk);
    EXPECT_EQ(Draw(bitmap), (Picture{"###", "###"}));
    // Width and height promise six pixels but one is held. Even (0, 0), which the vector does
    // have, reads as kNoPixel: the whole bitmap is rejected, not just the absent pixels.
    const Bitmap malformed{3, 2, {kInk}};
    EXPECT_EQ(GetPixel(malformed, 0, 0), kNoPixel);
}

// One row of a shape table. The lambdas capture nothing, so they convert to the plain function
// pointer, and expected is the whole 6x4 bitmap after the drawing.
struct ShapeCase {
    const char* name;
    void (*draw)(Bitmap&);
    Picture expected;
};

TEST(BitmapDraw, LinesIncludeBothEndsAndClip) {
    // Sloping lines take the nearest pixel at each step along their longer side. The shallow one
    // from (0,3) to (5,0) falls 0.6 of a row per column: at x = 1 to 4 the exact heights 2.4, 1.8,
    // 1.2 and 0.6 round to rows 2, 2, 1 and 1. Clipping must keep the line's own path, so the
    // diagonal from (-2,-2) enters exactly at (0,0).
    const std::vector<ShapeCase> cases = {
        {"horizontal",
         [](Bitmap& b) { DrawLine(b, 1, 1, 4, 1, kInk); },
         {"......", ".####.", "......", "......"}},
        {"horizontal drawn backwards",
         [](Bitmap& b) { DrawLine(b, 4, 1, 1, 1, kInk); },
         {"......", ".####.", "......", "......"}},
        {"vertical",
         [](Bitmap& b) { DrawLine(b, 2, 0, 2, 3, kInk); },
         {"..#...", "..#...", "..#...", "..#..."}},
        {"one point",
         [](Bitmap& b) { DrawLine(b, 5, 3, 5, 3, kInk); },
         {"......", "......", "......", ".....#"}},
        {"diagonal",
         [](Bitmap& b) { DrawLine(b, 0, 0, 3, 3, kInk); },
         {"#.....", ".#....", "..#...", "...#.."}},
        {"shallow",
         [](Bitmap& b) { DrawLine(b, 0, 3, 5, 0, kInk); },
         {".....#", "...##.", ".##...", "#....."}},
        {"steep",
         [](Bitmap& b) { DrawLine(b, 1, 0, 2, 3, kInk); },
         {".#....", ".#....", "..#...", "..#..."}},
        {"clipped at both ends",
         [](Bitmap& b) { DrawLine(b, -5, 2, 100, 2, kInk); },
         {"......", "......", "######", "......"}},
        {"clipped diagonal",
         [](Bitmap& b) { DrawLine(b, -2, -2, 1, 1, kInk); },
         {"#.....", ".#....", "......", "......"}},
        // The meter's last column sits one to the left of the picture: nothing is drawn.
        {"wholly outside",
         [](Bitmap& b) { DrawLine(b, -1, 0, -1, 3, kInk); },
         {"......", "......", "......", "......"}},
        {"far outside",
         [](Bitmap& b) { DrawLine(b, INT_MIN, INT_MAX, INT_MAX, INT_MAX, kInk); },
         {"......", "......", "......", "......"}},
    };
    for (const ShapeCase& c : cases) {
        Bitmap bitmap = *CreateBitmap(6, 4, kPaper);
        c.draw(bitmap);
        EXPECT_EQ(Draw(bitmap), c.expected) << c.name;
    }
}

TEST(BitmapDraw, BoxesFilledAndFramed) {
    // Boxes are given as left, top, width and height, so (1,1,3,2) covers columns 1 to 3 and rows
    // 1 to 2. A frame is clipped, not shrunk: with left -1, width 4 and height 10, its left side
    // and bottom lie outside, and only the top in row 1 and the right side in column 2 show. At
    // INT_MAX the left edge plus the width does not fit in an int.
    const std::vector<ShapeCase> cases = {
        {"filled",
         [](Bitmap& b) { FillBox(b, 1, 1, 3, 2, kInk); },
         {"......", ".###..", ".###..", "......"}},
        {"filled past the edges",
         [](Bitmap& b) { FillBox(b, -2, 2, 100, 100, kInk); },
         {"......", "......", "######", "######"}},
        {"filled, empty size",
         [](Bitmap& b) { FillBox(b, 1, 1, 0, 2, kInk); },
         {"......", "......", "......", "......"}},
        {"filled, negative size",
         [](Bitmap& b) { FillBox(b, 3, 3, -2, -2, kInk); },
         {"......", "......", "......", "......"}},
        {"filled, extreme",
         [](Bitmap& b) { FillBox(b, INT_MAX, INT_MAX, INT_MAX, INT_MAX, kInk); },
         {"......", "......", "......", "......"}},
        {"framed",
         [](Bitmap& b) { FrameBox(b, 0, 0, 6, 4, kInk); },
         {"######", "#....#", "#....#", "######"}},
        {"framed, one pixel wide",
         [](Bitmap& b) { FrameBox(b, 2, 0, 1, 3, kInk); },
         {"..#...", "..#...", "..#...", "......"}},
        {"framed past the edges",
         [](Bitmap& b) { FrameBox(b, -1, 1, 4, 10, kInk); },
         {"......", "###...", "..#...", "..#..."}},
        {"framed, extreme",
         [](Bitmap& b) { FrameBox(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk); },
         {"......", "......", "......", "......"}},
    };
    for (const ShapeCase& c : cases) {
        Bitmap bitmap = *CreateBitmap(6, 4, kPaper);
        c.draw(bitmap);
        EXPECT_EQ(Draw(bitmap), c.expected) << c.name;
    }
}

TEST(BitmapDraw, ImagesCopiedOntoImagesAtAPoint) {
    // A 3x2 stamp whose pixels are all different, drawn at several places.
    const Bitmap stamp{
        3, 2, {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0), Rgb(5, 0, 0), Rgb(6, 0, 0)}};
    struct Case {
        int x, y;
        Picture expected;  // digits: the stamp's pixel number
    };
    // At (-1,-1) the stamp loses its first row and first column, leaving 5 and 6 in the corner; at
    // (3,3) only 1 and 2 remain. Skipping has to happen in the source as well as the target, or
    // the wrong digits would show.
    const std::vector<Case> cases = {
        {1, 1, {".....", ".123.", ".456.", "....."}},
        {-1, -1, {"56...", ".....", ".....", "....."}},
        {3, 3, {".....", ".....", ".....", "...12"}},
        {5, 0, {".....", ".....", ".....", "....."}},
        {INT_MIN, INT_MIN, {".....", ".....", ".....", "....."}},
        {INT_MAX, 0, {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        Bitmap target = *CreateBitmap(5, 4, kPaper);
        DrawBitmap(target, c.x, c.y, stamp);
        Picture drawn;
        for (int y = 0; y < target.height; ++y) {
            std::string row;
            for (int x = 0; x < target.width; ++x) {
                const Pixel p = GetPixel(target, x, y);
                // The stamp's red values run from 1 to 6, so red added to '0' gives the digit.
                // Paper is tested first, as its red is 0 as well.
                row += p == kPaper ? '.' : static_cast<char>('0' + RedOf(p));
            }
            drawn.push_back(row);
        }
        EXPECT_EQ(drawn, c.expected) << c.x << "," << c.y;
    }
    Bitmap target = *CreateBitmap(2, 2, kPaper);
    DrawBitmap(target, 0, 0, Bitmap{3, 3, {kInk}});  // malformed source: nothing
    EXPECT_EQ(Draw(target), (Picture{"..", ".."}));
}

// The level meter's grid, drawn with lines that run past the picture as the program draws it.
TEST(BitmapDraw, MeterGridFromLines) {
    const Pixel ground = Rgb(0, 73, 107);
    const Pixel line = Rgb(20, 93, 127);
    Bitmap grid = *CreateBitmap(99, 11, ground);
    // The last lines, y = 12 and 14, lie below the 11 rows, as x = 100 below lies right of the 99
    // columns. They must vanish without touching the picture.
    for (int y = 0; y <= 14; y += 2) {
        DrawLine(grid, 0, y, 98, y, line);
    }
    for (int x = 0; x <= 100; x += 2) {
        DrawLine(grid, x, 0, x, 10, line);
    }
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 99; ++x) {
            // Ground is left only where both coordinates are odd. Since both ends of a line are
            // drawn, 0 to 98 fills all 99 columns and 0 to 10 all 11 rows.
            ASSERT_EQ(GetPixel(grid, x, y), (x % 2 == 0 || y % 2 == 0) ? line : ground)
                << x << "," << y;
        }
    }
}

}  // namespace
