// The meter and the time digits skip drawing what they show already. What they skip must still
// be on screen: a picture replaced from elsewhere, or windows built again, are drawn again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/picture_control.h"
#include "skin/meter_bars.h"
#include "skin/time_digits.h"
#include "tests/skin/built_windows.h"

namespace {

class ShownOnceTest : public ::testing::Test {
  protected:
    void SetUp() override { BuildAllWindows(); }
    void TearDown() override { DestroyAllWindows(); }
};

BitmapHandle Shown(ControlId id) {
    return Static_GetImage(ControlById(id));
}

bool Shows(ControlId id, const Bitmap& expected) {
    const BitmapHandle image = Shown(id);
    return image != nullptr && SamePicture(*image, expected);
}

TEST_F(ShownOnceTest, MeterShowsEveryLengthAskedForEvenWhenItSkipsDrawing) {
    const Bitmap grid = *LookupSkinImage(ImageId::MeterGrid);
    const BitmapHandle stranger = std::make_shared<Bitmap>(Bitmap{99, 11, {}});
    stranger->pixels.assign(99 * 11, Rgb(255, 0, 0));
    // (left, right; -1 for the bare meter), and what happens to the left meter before it.
    const struct {
        int left, right;
        bool replacedFirst;
        bool rebuiltFirst;
    } steps[] = {{10, 20, false, false}, {10, 20, false, false}, {11, 20, false, false},
                 {0, 0, false, false},   {-1, -1, false, false}, {-1, -1, true, false},
                 {30, 5, false, false},  {30, 5, true, false},   {30, 5, false, true}};
    for (const auto& s : steps) {
        if (s.replacedFirst) {
            Static_SetImage(ControlById(ControlId::LeftMeter), stranger);
        }
        if (s.rebuiltFirst) {
            DestroyAllWindows();
            BuildAllWindows();
        }
        if (s.left < 0) {
            ShowBareMeter();
            EXPECT_TRUE(Shows(ControlId::LeftMeter, grid)) << "bare";
            EXPECT_TRUE(Shows(ControlId::RightMeter, grid)) << "bare";
            continue;
        }
        ShowMeterBars({s.left, s.right});
        EXPECT_TRUE(Shows(ControlId::LeftMeter, DrawLeftLevelBar(grid, s.left))) << s.left;
        EXPECT_TRUE(Shows(ControlId::RightMeter, DrawRightLevelBar(grid, s.right))) << s.right;
    }
}

// The meter skips drawing a bar whose count of lines did not change: two lengths may share a
// count exactly when they draw the same picture.
TEST(BarLines, LengthsWithTheSameLinesAndOnlyThoseDrawTheSamePicture) {
    const Bitmap grid = DrawMeterGrid();
    std::vector<Bitmap> left, right;
    for (int length = -3; length <= 130; ++length) {
        left.push_back(DrawLeftLevelBar(grid, length));
        right.push_back(DrawRightLevelBar(grid, length));
    }
    for (int a = -3; a <= 130; ++a) {
        for (int b = a; b <= 130; ++b) {
            const auto at = [](int length) { return static_cast<std::size_t>(length + 3); };
            EXPECT_EQ(LeftBarLines(a) == LeftBarLines(b), SamePicture(left[at(a)], left[at(b)]))
                << "left " << a << " " << b;
            EXPECT_EQ(RightBarLines(a) == RightBarLines(b), SamePicture(right[at(a)], right[at(b)]))
                << "right " << a << " " << b;
        }
    }
}

TEST_F(ShownOnceTest, DigitsShowEveryTextAskedForEvenWhenTheySkipDrawing) {
    const auto expectText = [](const std::string& text) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Shown(TimeDigit(i)), LookupSkinImage(TimeDigitImage(text[i])))
                << text << " digit " << i;
        }
    };
    ShowTimeDigits(" 1:23.4");
    expectText(" 1:23.4");
    ShowTimeDigits(" 1:23.4");
    expectText(" 1:23.4");
    Static_SetImage(ControlById(TimeDigit(6)), LookupSkinImage(TimeDigitImage('9')));
    ShowTimeDigits(" 1:23.4");
    expectText(" 1:23.4");
    ShowTimeDigits(" 1:23.5");
    expectText(" 1:23.5");
    DestroyAllWindows();
    BuildAllWindows();
    ShowTimeDigits(" 1:23.5");
    expectText(" 1:23.5");
}

}  // namespace
