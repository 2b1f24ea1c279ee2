/*
 * Checks faders at three levels: the arithmetic between knob pixels, percentages and song
 * positions; the drawing of knob, track and finished bar as plain bitmaps; and the control that
 * shows the bar in a window. The bitmap tests compare pixel by pixel with colours written out
 * here. The control tests then use those drawing functions as their reference, so a fault in
 * drawing shows first in the bitmap tests. Control tests share skin images and window handles held
 * outside the fixture, which clears them after each test, and a dialog hook records message boxes
 * instead of showing them.
 */
#include "skin/fader_bar.h"

#include <gtest/gtest.h>

#include "platform/dialog_hook.h"
#include "platform/message_box.h"
#include "platform/picture_control.h"
#include "playback/position.h"
#include "skin/image_catalogue.h"
#include "skin/windows.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The two directions are not inverses, because both cut fractions off over a range of 163 pixels.
// 50 percent gives 50 * 163 / 100 = 81.5, so pixel 81, while pixel 81 would give 49.7, so 49. Each
// direction therefore has its own table.
TEST(PositionFader, PixelsAndPercentagesMapBothWays) {
    const std::pair<int, int> pixelToPercent[] = {{0, 0},   {1, 0},    {2, 1},
                                                  {82, 50}, {162, 99}, {163, 100}};
    // A drag's seek percent is the fader's value for the knob pixel.
    for (const auto& [pixel, percent] : pixelToPercent) {
        EXPECT_EQ(FaderValueAt(Fader::Position, pixel), percent) << pixel;
    }
    // 99 percent gives 161.37, so pixel 161. Pixel 162 is never reached from a whole percentage,
    // though a drag can still stop there and read 99.
    const std::pair<int, int> percentToPixel[] = {{0, 0}, {1, 1}, {50, 81}, {99, 161}, {100, 163}};
    for (const auto& [percent, pixel] : percentToPixel) {
        EXPECT_EQ(FaderOffsetFor(Fader::Position, percent), pixel) << percent;
    }
}

// A position just short of the end and the end itself must differ: 995 of 1000 puts the knob at
// the far right, 1000 of 1000 puts it back at 0. PositionKnobOffset is given only a percentage, so
// PositionKnobPercent has to tell the two apart. A length of 0 or -1 must also give pixel 0 and
// not a division by zero.
TEST(PositionFader, KnobFollowsThePositionAndGoesHomeAtTheEnd) {
    struct {
        std::int32_t position, length;
        int pixel;
    } cases[] = {
        {0, 1000, 0},    {500, 1000, 81}, {995, 1000, 163},  // 99.5 rounds to 100, cut is 99
        {1000, 1000, 0},                                     // the end shows the knob at the start
        {-1, -1, 0},                                         // a released channel
        {5, 0, 0},                                           // no length
        {0, 0, 0},                                           //
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PositionKnobOffset(PositionKnobPercent(c.position, c.length)), c.pixel)
            << c.position << "/" << c.length;
    }
}

constexpr Pixel kFill = Rgb(19, 70, 91);
constexpr Pixel kOutline = Rgb(169, 188, 195);

// Pixels lie row by row from the top, so (x, y) is at y * width + x. Nothing is range-checked
// here: an x equal to the width would read the first pixel of the next row. Callers check the
// bitmap's size before they loop.
Pixel At(const Bitmap& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// One knob row: the two end pixels and the pixels between them.
struct KnobRow {
    // Colour of the first and last column, x = 0 and x = width - 1.
    Pixel end;
    Pixel inner;
};

struct KnobCase {
    int width;
    int height;
    // Needs exactly one entry per pixel of height, since the test indexes it by y without a check.
    std::vector<KnobRow> rows;  // top to bottom
};

// Knob colours by row. From kBand1 to kBand4 every channel rises by 10 a row, so the upper half
// lightens downwards until kMiddle breaks the run. The end pixels are darker than the inner ones
// except in kBottom, where the inner ones are darker.
constexpr KnobRow kTop = {Rgb(213, 216, 220), Rgb(229, 231, 233)};
constexpr KnobRow kBand1 = {Rgb(171, 175, 182), Rgb(186, 190, 197)};
constexpr KnobRow kBand2 = {Rgb(181, 185, 192), Rgb(196, 200, 207)};
constexpr KnobRow kBand3 = {Rgb(191, 195, 202), Rgb(206, 210, 217)};
constexpr KnobRow kBand4 = {Rgb(201, 205, 212), Rgb(216, 220, 227)};
constexpr KnobRow kMiddle = {Rgb(184, 187, 193), Rgb(200, 203, 209)};
constexpr KnobRow kBase = {Rgb(170, 173, 180), Rgb(184, 188, 195)};
constexpr KnobRow kBottom = {Rgb(86, 88, 91), Rgb(46, 47, 49)};

TEST(FaderBar, KnobsOfTheFiveFadersArePixelExact) {
    // A taller knob gets more bands and more base rows, with kMiddle at row (height - 1) / 2: row
    // 2 of 5, row 3 of 8, row 5 of 12. The bands start at kBand1 each time, so a short knob drops
    // the lighter ones.
    const KnobCase cases[] = {
        {12, 5, {kTop, kBand1, kMiddle, kBase, kBottom}},
        {12, 8, {kTop, kBand1, kBand2, kMiddle, kBase, kBase, kBase, kBottom}},
        {5,
         12,
         {kTop, kBand1, kBand2, kBand3, kBand4, kMiddle, kBase, kBase, kBase, kBase, kBase,
          kBottom}},
    };
    for (const KnobCase& c : cases) {
        const Bitmap knob = DrawFaderKnob(c.width, c.height);
        // Fatal checks, because the loops below would read outside the pixels of a smaller bitmap.
        ASSERT_EQ(knob.width, c.width);
        ASSERT_EQ(knob.height, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool end = x == 0 || x == c.width - 1;
                EXPECT_EQ(At(knob, x, y), end ? c.rows[y].end : c.rows[y].inner)
                    << c.width << "x" << c.height << " at " << x << "," << y;
            }
        }
    }
}

TEST(FaderBar, TrackIsDarkWithALightOutline) {
    for (const auto& [width, height] : {std::pair{176, 10}, {85, 7}, {7, 153}}) {
        const Bitmap track = DrawFaderTrack(width, height);
        // Guards the indexing below. The pixel check is fatal too, so a wrong track reports its
        // first bad pixel and not every one of them.
        ASSERT_EQ(track.pixels.size(), static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                ASSERT_EQ(At(track, x, y), edge ? kOutline : kFill)
                    << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

// Where the knob's top-left pixel lands for an offset, and that every other pixel is the track's.
struct PlacementCase {
    // The largest offset is the track's length less the knob's length less 1 for the outline: 176
    // - 12 - 1 = 163, 85 - 12 - 1 = 72 and 153 - 12 - 1 = 140. At 163 the knob covers columns 163
    // to 174 and leaves column 175 to the outline.
    int width, height, knobWidth, knobHeight, offset;
    FaderAxis axis;
    int knobX, knobY;
};

TEST(FaderBar, KnobLandsAtItsOffsetOnAnOtherwiseUntouchedTrack) {
    const PlacementCase cases[] = {
        {176, 10, 12, 8, 0, FaderAxis::Horizontal, 1, 1},      // 0 is drawn at 1
        {176, 10, 12, 8, 1, FaderAxis::Horizontal, 1, 1},      //
        {176, 10, 12, 8, 163, FaderAxis::Horizontal, 163, 1},  // last pixel before the outline
        {85, 7, 12, 5, 54, FaderAxis::Horizontal, 54, 1},      // volume 75
        {85, 7, 12, 5, 72, FaderAxis::Horizontal, 72, 1},      // volume 100
        {7, 153, 5, 12, 0, FaderAxis::Vertical, 1, 1},         //
        {7, 153, 5, 12, 140, FaderAxis::Vertical, 1, 140},     //
    };
    for (const PlacementCase& c : cases) {
        const Bitmap track = DrawFaderTrack(c.width, c.height);
        const Bitmap knob = DrawFaderKnob(c.knobWidth, c.knobHeight);
        const Bitmap bar = ComposeFaderBar(track, knob, c.offset, c.axis);
        ASSERT_EQ(bar.width, c.width);
        ASSERT_EQ(bar.height, c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool onKnob = x >= c.knobX && x < c.knobX + c.knobWidth && y >= c.knobY &&
                                    y < c.knobY + c.knobHeight;
                // Subtracting the knob's corner turns a bar coordinate into a knob coordinate, so
                // this catches a knob that is shifted or clipped as well as a track that was drawn
                // over.
                const Pixel expected =
                    onKnob ? At(knob, x - c.knobX, y - c.knobY) : At(track, x, y);
                ASSERT_EQ(At(bar, x, y), expected)
                    << "offset " << c.offset << " at " << x << "," << y;
            }
        }
        // The outline stays visible on both sides of the knob across the axis.
        if (c.axis == FaderAxis::Horizontal) {
            EXPECT_EQ(At(bar, c.knobX, 0), kOutline);
            EXPECT_EQ(At(bar, c.knobX, c.height - 1), kOutline);
        } else {
            EXPECT_EQ(At(bar, 0, c.knobY), kOutline);
            EXPECT_EQ(At(bar, c.width - 1, c.knobY), kOutline);
        }
    }
}

TEST(FaderBar, OffsetZeroAndOneDrawTheSamePicture) {
    const Bitmap track = DrawFaderTrack(85, 7);
    const Bitmap knob = DrawFaderKnob(12, 5);
    EXPECT_EQ(ComposeFaderBar(track, knob, 0, FaderAxis::Horizontal).pixels,
              ComposeFaderBar(track, knob, 1, FaderAxis::Horizontal).pixels);
}

TEST(FaderBar, UnknownAxisLeavesTheBareTrack) {
    const Bitmap track = DrawFaderTrack(85, 7);
    const Bitmap knob = DrawFaderKnob(12, 5);
    // 61 is neither Horizontal nor Vertical. The result must be a full copy of the track, not an
    // empty bitmap.
    EXPECT_EQ(ComposeFaderBar(track, knob, 30, static_cast<FaderAxis>(61)).pixels, track.pixels);
}

class FaderControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window =
            CreateWindowEx(0, WindowClass::Popup, "faders", WS_POPUP, 0, 0, 240, 180, nullptr, 900);
        skinWindows.main = window;  // where faders are found
        // Answers each dialog with OK at once, so a message box cannot halt the run, and keeps the
        // request for the test to inspect. The lambda holds a pointer to this fixture, so TearDown
        // has to remove the hook before the fixture is gone.
        SetDialogHook([this](const DialogRequest& request) {
            requests.push_back(request);
            return DialogAnswer{IDOK, {}, 0};
        });
    }
    void TearDown() override {
        SetDialogHook({});
        DestroyWindow(window);
        // Drops the handle to the window just destroyed. The images go as well, because they are
        // stored by ImageId and would otherwise be found by the next test.
        skinWindows = SkinWindows{};
        ReleaseAllSkinImages();
    }
    WindowHandle window = nullptr;
    std::vector<DialogRequest> requests;
};

TEST_F(FaderControlTest, DrawShowsTheWorkingImageInTheControlAtTheTrackSize) {
    const WindowHandle control = CreateFaderBar(window, ImageId::VolumeTrack, ImageId::VolumeKnob,
                                                ControlId::VolumeFader, 85, 7, 12, 5, 32, 137);
    ASSERT_NE(control, nullptr);
    // Creating the control also stores its track and knob under their image numbers; DrawFaderBar
    // is given only those numbers and no sizes.
    EXPECT_EQ(LookupSkinImage(ImageId::VolumeTrack)->pixels, DrawFaderTrack(85, 7).pixels);
    EXPECT_EQ(LookupSkinImage(ImageId::VolumeKnob)->pixels, DrawFaderKnob(12, 5).pixels);
    for (const int offset : {54, 0, 72}) {
        DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                     ControlId::VolumeFader, offset, FaderAxis::Horizontal);
        const BitmapHandle shown = Static_GetImage(control);
        ASSERT_NE(shown, nullptr);
        // Compares handles, not pixels: the control shows the very bitmap stored as the working
        // image.
        EXPECT_EQ(shown, LookupSkinImage(ImageId::VolumeWorking)) << offset;
        EXPECT_EQ(shown->pixels, ComposeFaderBar(DrawFaderTrack(85, 7), DrawFaderKnob(12, 5),
                                                 offset, FaderAxis::Horizontal)
                                     .pixels)
            << offset;
    }
    // 32 + 85 = 117 and 137 + 7 = 144, so showing images has not resized the control.
    EXPECT_EQ(GetWindowRect(control), (Rect{32, 137, 117, 144}));
    EXPECT_TRUE(requests.empty());
}

TEST_F(FaderControlTest, AnUnchangedBarIsNotSentAgainAMovedKnobIs) {
    const WindowHandle control = CreateFaderBar(window, ImageId::VolumeTrack, ImageId::VolumeKnob,
                                                ControlId::VolumeFader, 85, 7, 12, 5, 32, 137);
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 30, FaderAxis::Horizontal);
    // Equal handles mean that no new bitmap was sent. Holding this one keeps it alive, so a later
    // bitmap cannot take its address and pass for it.
    const BitmapHandle first = Static_GetImage(control);
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 30, FaderAxis::Horizontal);
    EXPECT_EQ(Static_GetImage(control), first);
    EXPECT_EQ(LookupSkinImage(ImageId::VolumeWorking), first);
    // Offsets 0 and 1 both put the knob at pixel 1: the same bar.
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 0, FaderAxis::Horizontal);
    const BitmapHandle atStart = Static_GetImage(control);
    EXPECT_NE(atStart, first);
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 1, FaderAxis::Horizontal);
    EXPECT_EQ(Static_GetImage(control), atStart);
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 31, FaderAxis::Horizontal);
    EXPECT_NE(Static_GetImage(control), atStart);
    // A new handle alone would not prove that the knob moved, so the pixels are compared as well.
    EXPECT_EQ(
        Static_GetImage(control)->pixels,
        ComposeFaderBar(DrawFaderTrack(85, 7), DrawFaderKnob(12, 5), 31, FaderAxis::Horizontal)
            .pixels);
}

// The offset stays 30 throughout while one other input changes at a time: the track, then the
// knob, then the picture in the control. Skipping a redraw because the offset is the same would
// leave a stale bar in each step.
TEST_F(FaderControlTest, ANewTrackOrKnobUnderTheSameNumberIsDrawnAtAnUnchangedOffset) {
    const WindowHandle control = CreateFaderBar(window, ImageId::VolumeTrack, ImageId::VolumeKnob,
                                                ControlId::VolumeFader, 85, 7, 12, 5, 32, 137);
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 30, FaderAxis::Horizontal);
    Bitmap redTrack = DrawFaderTrack(85, 7);
    std::fill(redTrack.pixels.begin(), redTrack.pixels.end(), Rgb(200, 0, 0));
    SetSkinImage(ImageId::VolumeTrack, std::make_shared<Bitmap>(redTrack));
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 30, FaderAxis::Horizontal);
    EXPECT_EQ(Static_GetImage(control)->pixels,
              ComposeFaderBar(redTrack, DrawFaderKnob(12, 5), 30, FaderAxis::Horizontal).pixels);
    Bitmap greenKnob = DrawFaderKnob(12, 5);
    std::fill(greenKnob.pixels.begin(), greenKnob.pixels.end(), Rgb(0, 200, 0));
    // The red track stays in place, so the expected bar combines both replacements.
    SetSkinImage(ImageId::VolumeKnob, std::make_shared<Bitmap>(greenKnob));
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 30, FaderAxis::Horizontal);
    EXPECT_EQ(Static_GetImage(control)->pixels,
              ComposeFaderBar(redTrack, greenKnob, 30, FaderAxis::Horizontal).pixels);
    // Something else shown in the control meanwhile: the bar comes back.
    Static_SetImage(control, std::make_shared<Bitmap>(redTrack));
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, 30, FaderAxis::Horizontal);
    EXPECT_EQ(Static_GetImage(control), LookupSkinImage(ImageId::VolumeWorking));
}

TEST_F(FaderControlTest, WrongAxisSaysSoAndShowsTheBareTrack) {
    const WindowHandle control =
        CreateFaderBar(window, ImageId::LeftListTrack, ImageId::LeftListKnob,
                       ControlId::LeftListFader, 7, 153, 5, 12, 10, 6);
    // Draws a proper bar first, so the control has a knob to lose when the next call names no
    // known axis at the same offset.
    DrawFaderBar(ImageId::LeftListTrack, ImageId::LeftListKnob, ImageId::LeftListWorking,
                 ControlId::LeftListFader, 70, FaderAxis::Vertical);
    DrawFaderBar(ImageId::LeftListTrack, ImageId::LeftListKnob, ImageId::LeftListWorking,
                 ControlId::LeftListFader, 70, static_cast<FaderAxis>(61));
    // Exactly one request also shows that the valid draw before it raised no message.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(requests[0].text, "Failed to draw fader bar");
    EXPECT_EQ(requests[0].title, "Error");
    EXPECT_EQ(requests[0].flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Static_GetImage(control)->pixels, DrawFaderTrack(7, 153).pixels);
}

}  // namespace
