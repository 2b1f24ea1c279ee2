/*
 * Checks the pixels of the two level bars against an empty meter built here by hand, so the
 * expectations do not depend on the skin's own grid drawing. One test counts the bar lines and
 * finds how far out they reach for chosen lengths. The other checks the colour of chosen lines and
 * that the grid rows are left uncovered. The right bar is expected to mirror the left one about
 * the middle column.
 */
#include "skin/meter_bars.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr Pixel kBack = Rgb(0, 73, 107);
constexpr Pixel kGrid = Rgb(20, 93, 127);

// The empty meter: 99 by 11, grid lines on every even row and every even column.
Bitmap EmptyMeter() {
    Bitmap image{99, 11, std::vector<Pixel>(99 * 11, kBack)};
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 99; ++x) {
            if (y % 2 == 0 || x % 2 == 0) {
                image.pixels[static_cast<size_t>(y * 99 + x)] = kGrid;
            }
        }
    }
    return image;
}

Pixel At(const Bitmap& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y * image.width + x)];
}

// Columns (on odd row 5) that show a bar colour rather than the empty meter's.
std::vector<int> BarColumns(const Bitmap& image) {
    std::vector<int> columns;
    for (int x = 0; x < image.width; ++x) {
        // On an odd row the empty meter has grid colour in even columns and background in odd
        // ones, so any third colour belongs to a bar.
        if (At(image, x, 5) != kBack && At(image, x, 5) != kGrid) {
            columns.push_back(x);
        }
    }
    return columns;
}

TEST(MeterBars, BarsOpenOutwardsWithOneLineEveryTwoColumns) {
    // Left lines are length / 2 and right lines (length + 1) / 2, both capped at the 49 odd
    // columns. Length 97 gives 48 and 49: the left bar runs from column 97 to 97 - 2 * 47 = 3, the
    // right one from 1 to 97.
    struct {
        int length;
        size_t leftLines, rightLines;
        int leftOuter, rightOuter;  // outermost visible column, -1 for none
    } cases[] = {
        {0, 0, 0, -1, -1},    {1, 0, 1, -1, 1},    {2, 1, 1, 97, 1},
        {70, 35, 35, 29, 69}, {97, 48, 49, 3, 97}, {100, 49, 49, 1, 97},
    };
    const Bitmap empty = EmptyMeter();
    for (const auto& c : cases) {
        const std::vector<int> left = BarColumns(DrawLeftLevelBar(empty, c.length));
        const std::vector<int> right = BarColumns(DrawRightLevelBar(empty, c.length));
        EXPECT_EQ(left.size(), c.leftLines) << c.length;
        EXPECT_EQ(right.size(), c.rightLines) << c.length;
        EXPECT_EQ(left.empty() ? -1 : left.front(), c.leftOuter) << c.length;
        EXPECT_EQ(right.empty() ? -1 : right.back(), c.rightOuter) << c.length;
    }
}

TEST(MeterBars, BarColourLightensOutwardsAndTheGridStaysOnTop) {
    const Bitmap empty = EmptyMeter();
    const Bitmap left = DrawLeftLevelBar(empty, 100);
    const Bitmap right = DrawRightLevelBar(empty, 100);
    // k-th line: (99, 118, 125), then (100 + 2k, 118 + 2k, 126 + 2k).
    const std::pair<int, Pixel> leftColumns[] = {{97, Rgb(99, 118, 125)},
                                                 {95, Rgb(102, 120, 128)},
                                                 {93, Rgb(104, 122, 130)},
                                                 {1, Rgb(196, 214, 222)},
                                                 {98, kGrid},
                                                 {96, kGrid}};
    for (const auto& [x, colour] : leftColumns) {
        for (int y = 1; y <= 9; y += 2) {
            EXPECT_EQ(At(left, x, y), colour) << x << "," << y;
            // Columns 0 to 98 mirror as 98 - x, so the left bar's first line at 97 matches the
            // right bar's at 1.
            EXPECT_EQ(At(right, 98 - x, y), colour) << 98 - x << "," << y;
        }
    }
    for (int x = 0; x < 99; ++x) {
        for (int y = 0; y <= 10; y += 2) {
            ASSERT_EQ(At(left, x, y), kGrid) << x << "," << y;
            ASSERT_EQ(At(right, x, y), kGrid) << x << "," << y;
        }
    }
}

}  // namespace
