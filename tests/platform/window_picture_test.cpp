// A top-level window shows its background pattern with its picture controls on it, composed
// into one picture as they change: every change must reach the screen, and only the pictures'
// own pixels may differ from a window painted whole.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/window_fixture.h"

namespace {

using WindowPictureTest = WindowTest;

// Builds a picture whose top-left pixel differs from the rest, so a shift of even one pixel shows
// in a comparison. Both sides must be at least 1, because pixels[0] is written without a check.
BitmapHandle Image(int w, int h, Pixel first, Pixel rest) {
    auto image = std::make_shared<Bitmap>();
    image->width = w;
    image->height = h;
    image->pixels.assign(static_cast<std::size_t>(w * h), rest);
    image->pixels[0] = first;  // shows whether the picture is placed and cut off right
    return image;
}

// What the expected picture needs to know of a control. The image and place are asked of the
// control itself, but shown is kept by hand: a step that hides or shows a control must set it too.
struct Placed {
    WindowHandle control;
    bool shown = true;
};

// The window painted whole, from scratch: pattern from the top-left corner, then every shown
// picture, bottom first, cut to its control.
Bitmap PaintedWhole(WindowHandle window, const Bitmap& pattern, const std::vector<Placed>& all) {
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    const Rect client = GetClientRect(window);
    Bitmap out;
    out.width = client.right;
    out.height = client.bottom;
    out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // The remainders repeat the pattern in both directions: with a pattern 7 wide and 5
            // high, window pixel (8, 6) takes pattern pixel (1, 1).
            out.pixels[static_cast<std::size_t>(y * out.width + x)] =
                pattern.pixels[static_cast<std::size_t>((y % pattern.height) * pattern.width +
                                                        x % pattern.width)];
        }
    }
    // Later pictures overwrite earlier ones, so the order of the list must be the stacking order,
    // bottom first.
    for (const Placed& p : all) {
        const BitmapHandle image = Static_GetImage(p.control);
        if (!p.shown || !image) {
            continue;
        }
        const Rect r = GetWindowRect(p.control);
        // GetWindowRect answers in screen coordinates. With the window at 100,100, a control at
        // 4,4 reports 104,104, and this turns it back into 4,4.
        const Point at = ScreenToClient(window, {r.left, r.top});
        // The smaller of image and control sets the limit; where the control is larger than its
        // image, the pattern already drawn stays visible.
        for (int y = 0; y < image->height && y < RectHeight(r); ++y) {
            for (int x = 0; x < image->width && x < RectWidth(r); ++x) {
                // Only the right and bottom edges are checked, so the controls must lie at
                // non-negative client positions.
                if (at.x + x < out.width && at.y + y < out.height) {
                    out.pixels[static_cast<std::size_t>((at.y + y) * out.width + at.x + x)] =
                        image->pixels[static_cast<std::size_t>(y * image->width + x)];
                }
            }
        }
    }
    return out;
}

// Counts differing pixels. Bitmaps of different sizes give -1, so a test that expects 0 fails on
// them too.
int Differing(const Bitmap& a, const Bitmap& b) {
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return count;
}

// Each step changes what the window shows; the capture after it must be the window painted
// whole. The capture before each step has composed the window, so a change that failed to mark
// its place out of date would leave the old pixels there.
TEST_F(WindowPictureTest, EveryChangeOfAPictureShowsAsTheWindowPaintedWhole) {
    WindowHandle main = Popup(0, 100, 100, 60, 40);
    BitmapHandle pattern = Image(7, 5, Rgb(250, 250, 0), Rgb(10, 20, 30));
    SetClassBackgroundPattern(main, pattern);
    // The controls are listed in the order they are made, bottom first. As made, the first covers
    // 4 to 13 both ways and the second starts at (10, 8), so they overlap and their stacking
    // counts.
    std::vector<Placed> all = {{Picture(main, 1, 4, 4, 10, 10)},
                               {Picture(main, 2, 10, 8, 10, 10)},
                               {Picture(main, 3, 30, 20, 10, 10)}};
    // The steps run in this order and each starts from the state the one before left. They capture
    // by reference, so their changes to all and pattern also reach the expected picture.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"images set",
         [&] {
             Static_SetImage(all[0].control, Image(12, 9, Rgb(255, 0, 0), Rgb(120, 0, 0)));
             Static_SetImage(all[1].control, Image(8, 8, Rgb(0, 255, 0), Rgb(0, 120, 0)));
             Static_SetImage(all[2].control, Image(20, 30, Rgb(0, 0, 255), Rgb(0, 0, 120)));
         }},
        {"same size, a few pixels inside changed",
         [&] {
             // Only the changed part is sent: it must land at the picture's place, not the
             // window's corner, and cover the whole change.
             auto changed = std::make_shared<Bitmap>(*Static_GetImage(all[2].control));
             for (const auto& [x, y] : {std::pair{7, 11}, std::pair{9, 12}, std::pair{19, 3}}) {
                 changed->pixels[static_cast<std::size_t>(y * changed->width + x)] =
                     Rgb(255, 255, 255);
             }
             // A separate bitmap goes in rather than the held one edited; editing in place is a
             // later step, which needs its own invalidation.
             Static_SetImage(all[2].control, changed);
         }},
        {"a smaller image uncovers the background",
         [&] { Static_SetImage(all[0].control, Image(3, 2, Rgb(255, 0, 255), Rgb(90, 0, 90))); }},
        {"moved",
         [&] {
             // SWP_NOSIZE makes the two zeros for the size count for nothing.
             SetWindowPos(all[1].control, ZOrder::Keep, 41, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         }},
        {"made larger than its image",
         [&] {
             SetWindowPos(all[1].control, ZOrder::Keep, 0, 0, 15, 15, SWP_NOMOVE | SWP_NOZORDER);
         }},
        {"hidden",
         [&] {
             ShowWindow(all[2].control, SW_HIDE);
             all[2].shown = false;
         }},
        {"shown again",
         [&] {
             ShowWindow(all[2].control, SW_SHOW);
             all[2].shown = true;
         }},
        {"image cleared", [&] { Static_SetImage(all[2].control, nullptr); }},
        {"pixels changed in place and the control invalidated",
         [&] {
             // Writing through the handle goes round Static_SetImage, so InvalidateRect has to
             // announce the change. In this image, 8 wide, index 3 is pixel (3, 0).
             Static_GetImage(all[1].control)->pixels[3] = Rgb(1, 2, 3);
             InvalidateRect(all[1].control);
         }},
        {"destroyed",
         [&] {
             DestroyWindow(all[0].control);
             // The entry must go with its control, or PaintedWhole would query a destroyed window.
             // The indexes move down by one from here on.
             all.erase(all.begin());
         }},
        {"new pattern",
         [&] {
             pattern = Image(3, 4, Rgb(0, 250, 250), Rgb(40, 40, 40));
             SetClassBackgroundPattern(main, pattern);
         }},
    };
    for (const auto& [name, step] : steps) {
        ASSERT_TRUE(CaptureWindow(main));
        step();
        // Lets the work the step left waiting be done before the second capture.
        DrainMessages();
        const BitmapHandle shot = CaptureWindow(main);
        ASSERT_TRUE(shot);
        EXPECT_EQ(Differing(*shot, PaintedWhole(main, *pattern, all)), 0) << name;
    }
}

// Covers two other routes to the screen: a picture whose parent is a coloured panel rather than
// the window, and a capture of a single control.
TEST_F(WindowPictureTest, APictureInsideAPanelAndAPictureCapturedAloneShowTheirImage) {
    WindowHandle main = Popup(0, 100, 100, 60, 40);
    SetClassBackgroundPattern(main, Image(2, 2, Rgb(9, 9, 9), Rgb(9, 9, 9)));
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 10,
                                        10, 30, 20, main, 5);
    SetControlColors(panel, Rgb(0, 0, 0), Rgb(200, 200, 200));
    WindowHandle inside = Picture(panel, 6, 2, 3, 4, 4);
    WindowHandle onWindow = Picture(main, 7, 45, 5, 4, 4);
    const BitmapHandle red = Image(4, 4, Rgb(255, 0, 0), Rgb(255, 0, 0));
    Static_SetImage(inside, red);
    Static_SetImage(onWindow, red);
    const BitmapHandle shot = CaptureWindow(main);
    ASSERT_TRUE(shot);
    // The panel at 10,10 plus the picture at 2,3 inside it gives 12,13 in the window; the index is
    // row times the width of 60, plus column.
    EXPECT_EQ(shot->pixels[static_cast<std::size_t>(13 * 60 + 12)], Rgb(255, 0, 0))
        << "the picture in the panel";
    // The panel's own corner, left of and above the picture, so it must show the panel's
    // background colour.
    EXPECT_EQ(shot->pixels[static_cast<std::size_t>(10 * 60 + 10)], Rgb(200, 200, 200))
        << "the panel around it";
    const BitmapHandle alone = CaptureWindow(onWindow);
    ASSERT_TRUE(alone);
    EXPECT_TRUE(SamePicture(*alone, *red));
}

}  // namespace

namespace {

// Takes an erase message as the sign that a window was repainted.
bool Erased(const std::vector<Message>& messages, WindowHandle window) {
    for (const Message& m : messages) {
        if (m.window == window && m.message == WM_ERASEBKGND) {
            return true;
        }
    }
    return false;
}

TEST_F(WindowPictureTest, OnlyAChangedPictureRepaintsItsWindow) {
    WindowHandle main = Popup(0, 100, 100, 60, 40);
    WindowHandle other = Popup(1, 300, 100, 60, 40);
    WindowHandle picture = Picture(main, 1, 4, 4, 10, 10);
    const BitmapHandle image = Image(5, 5, Rgb(1, 1, 1), Rgb(2, 2, 2));
    Static_SetImage(picture, image);
    // Clears what creation and the first image caused, so that the messages taken below come from
    // the later calls alone.
    DrainMessages();
    TakeAll();
    Static_SetImage(picture, image);
    EXPECT_FALSE(Erased(TakeAll(), main)) << "the same picture again";
    // A new object with equal content: the pixels must decide, not the handle.
    Static_SetImage(picture, std::make_shared<Bitmap>(*image));
    EXPECT_FALSE(Erased(TakeAll(), main)) << "another picture of the same pixels";
    // Only the first pixel differs from the image before, the smallest change that must still
    // repaint.
    Static_SetImage(picture, Image(5, 5, Rgb(3, 3, 3), Rgb(2, 2, 2)));
    // Kept in a variable because taking the messages empties the queue, and both checks need the
    // same set.
    const auto after = TakeAll();
    EXPECT_TRUE(Erased(after, main)) << "a new picture";
    EXPECT_FALSE(Erased(after, other)) << "a window whose pictures did not change";
}

}  // namespace
