/*
 * Exercises the picture, list box and tooltip controls on real windows made through the WindowTest
 * fixture. A test builds a popup with child controls, sets their state by calls or synthetic mouse
 * input, then reads it back through getters, taken messages or captured images. Synthetic mouse
 * positions are screen coordinates, so the popup's place at (100, 100) has to be subtracted to
 * find the point in a control. Drawing is judged pixel by pixel, against known colours or against
 * a picture drawn by the text functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/bitmap_draw.h"
#include "platform/font.h"
#include "platform/text_draw.h"
#include "tests/platform/window_fixture.h"

namespace {

using ControlsTest = WindowTest;

// Pixels are stored row by row. Nothing checks the range here: x and y must lie inside the image,
// and the handle must not be null, which is why tests assert a capture before reading it.
Pixel At(const BitmapHandle& image, int x, int y) {
    return image->pixels[static_cast<std::size_t>(y * image->width + x)];
}

TEST_F(ControlsTest, PictureControlTakesTheSizeOfEveryImageSetOnIt) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle picture = Picture(main, 12, 232, 16, 8, 174);
    // Screen coordinates: the popup's corner at 100,100 plus 232,16 gives 332,116, and the 8x174
    // size gives the far corner 340,290.
    EXPECT_EQ(GetWindowRect(picture), (Rect{332, 116, 340, 290})) << "created size until an image";
    // The sizes go up and down again, so a control that only grew to fit, or kept the size of its
    // first image, would fail.
    const struct { int w, h; } images[] = {{8, 164}, {100, 72}, {3, 2}};
    for (const auto& i : images) {
        auto image = SolidImage(i.w, i.h, Rgb(9, 8, 7));
        Static_SetImage(picture, image);
        EXPECT_EQ(GetClientRect(picture), (Rect{0, 0, i.w, i.h}));
        EXPECT_EQ(Static_GetImage(picture), image);
    }
    Static_SetImage(picture, SolidImage(2, 2, Rgb(250, 0, 0)));
    // The capture covers the main window, so the child's 2x2 image appears at the child's own
    // offset, from 232,16 to 233,17.
    BitmapHandle shot = CaptureWindow(main);
    ASSERT_TRUE(shot);
    EXPECT_EQ(At(shot, 232, 16), Rgb(250, 0, 0));
    EXPECT_EQ(At(shot, 233, 17), Rgb(250, 0, 0));
}

TEST_F(ControlsTest, PictureControlSetToItsOwnImageAgainTakesItsSizeBack) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle picture = Picture(main, 12, 10, 10, 8, 8);
    auto image = SolidImage(6, 4, Rgb(9, 8, 7));
    Static_SetImage(picture, image);
    Static_SetImage(picture, image);
    EXPECT_EQ(GetClientRect(picture), (Rect{0, 0, 6, 4}));
    // Stretches the control by hand, with SWP_NOMOVE making it ignore the 0,0. Setting the image
    // it already holds must still bring back 6x4, so Static_SetImage can't return early when the
    // handle is unchanged.
    SetWindowPos(picture, ZOrder::Keep, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER);
    Static_SetImage(picture, image);
    EXPECT_EQ(GetClientRect(picture), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(Static_GetImage(picture), image);
}

TEST_F(ControlsTest, ListBoxKeepsRowsSelectionAndTopRow) {
    WindowHandle window = Popup(77, 100, 100, 180, 164);
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 20, 7,
                                        139, 151, window, 84);
    WindowHandle list = CreateWindowEx(
        WS_EX_CLIENTEDGE, WindowClass::ListBox, "",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, -2, -2,
        180, 158, panel, 81);
    SetControlColors(list, Rgb(169, 188, 205), Rgb(19, 70, 91));
    SetWindowFont(list, Font{"Tahoma", 8, false});
    // Rows are numbered from 1 in their texts and from 0 in the list, and adding one returns its
    // index: "03 Song [3:05]" is row 2.
    for (int i = 1; i <= 40; ++i) {
        EXPECT_EQ(ListBox_AddString(list, (i < 10 ? "0" : "") + std::to_string(i) + " Song [3:05]"),
                  i - 1);
    }
    EXPECT_EQ(ListBox_GetCount(list), 40);
    EXPECT_EQ(ListBox_GetText(list, 2), "03 Song [3:05]");
    EXPECT_EQ(ListBox_GetCurSel(list), -1);
    EXPECT_EQ(ListBox_SetCurSel(list, 5), 5);
    EXPECT_EQ(ListBox_GetCurSel(list), 5);
    // Deleting returns the number of rows left. Taking out row 1 moves "03 Song" from row 2 to row
    // 1, and the selection from 5 to 4.
    EXPECT_EQ(ListBox_DeleteString(list, 1), 39);
    EXPECT_EQ(ListBox_GetText(list, 1), "03 Song [3:05]") << "rows keep their texts";
    EXPECT_EQ(ListBox_GetCurSel(list), 4) << "the selected row moves up with its text";
    // -1 as an index clears the selection, and -1 is also what comes back when none is selected.
    EXPECT_EQ(ListBox_SetCurSel(list, -1), -1);
    EXPECT_EQ(ListBox_GetCurSel(list), -1);
    for (int top : {20, 0, 7}) {
        ListBox_SetTopIndex(list, top);
        EXPECT_EQ(ListBox_GetTopIndex(list), top);
    }
    // Row 38 is the last of the 39 left. Several rows fit in the list, so it can't be the top one,
    // and the request is cut to the furthest scroll.
    ListBox_SetTopIndex(list, 38);
    EXPECT_LT(ListBox_GetTopIndex(list), 38) << "scrolls only as far as it can";
    // An index past the end deletes nothing and returns -1; reading a text past the end, as after
    // the reset below, gives an empty string.
    EXPECT_EQ(ListBox_DeleteString(list, 99), -1);
    ListBox_ResetContent(list);
    EXPECT_EQ(ListBox_GetCount(list), 0);
    EXPECT_EQ(ListBox_GetText(list, 0), "");
}

TEST_F(ControlsTest, HiddenListBoxScrollsToItsTopRowToo) {
    // Without WS_VISIBLE the popup starts hidden, so the list inside is not on screen although it
    // has the style itself. Its scroll range must be known all the same, or row 20 would be cut to
    // a smaller one.
    WindowHandle window = CreateWindowEx(WS_EX_TOOLWINDOW, WindowClass::Popup, "", WS_POPUP, 100,
                                         100, 180, 164, nullptr, 77);
    WindowHandle list =
        CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 180,
                       158, window, 81);
    for (int i = 0; i < 40; ++i) {
        ListBox_AddString(list, "row");
    }
    ListBox_SetTopIndex(list, 20);
    EXPECT_EQ(ListBox_GetTopIndex(list), 20);
}

TEST_F(ControlsTest, ListBoxDoubleClickSelectsTheRowUnderThePointer) {
    WindowHandle window = Popup(77, 100, 100, 180, 164);
    WindowHandle list =
        CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 180,
                       158, window, 81);
    for (int i = 0; i < 5; ++i) {
        ListBox_AddString(list, "row " + std::to_string(i));
    }
    // Drops the messages left by the setup, so that those counted below come from the double click
    // alone.
    TakeAll();
    // Screen point 150,102 is 50,2 within the list: its first row.
    SyntheticMouseMove({150, 102});
    SyntheticDoubleClick(VK_LBUTTON);
    // One double click gives one WM_LBUTTONDBLCLK, addressed to the list and not to the popup
    // around it.
    const auto clicks = Only(TakeAll(), {WM_LBUTTONDBLCLK});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].window, list);
    EXPECT_EQ(ListBox_GetCurSel(list), 0);
}

// Only the left button selects; removing the selected row leaves none selected, removing
// another keeps the selection on its row.
TEST_F(ControlsTest, ListBoxSelectsWithTheLeftButtonOnlyAndLosesADeletedSelection) {
    WindowHandle window = Popup(77, 100, 100, 180, 164);
    WindowHandle list =
        CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 180,
                       158, window, 81);
    for (int i = 0; i < 5; ++i) {
        ListBox_AddString(list, "row " + std::to_string(i));
    }
    ListBox_SetCurSel(list, 1);
    SyntheticMouseMove({150, 102});  // on the first row
    SyntheticMouseButton(VK_LBUTTON, true);
    SyntheticMouseButton(VK_LBUTTON, false);
    ASSERT_EQ(ListBox_GetCurSel(list), 0) << "a left click selects the row under the pointer";
    // The pointer still rests on row 0, so the selection is moved to row 3 first: a right click
    // that did select would show as a change to 0.
    ListBox_SetCurSel(list, 3);
    SyntheticMouseButton(VK_RBUTTON, true);
    SyntheticMouseButton(VK_RBUTTON, false);
    EXPECT_EQ(ListBox_GetCurSel(list), 3) << "a right click selects nothing";
    SyntheticDoubleClick(VK_RBUTTON);
    EXPECT_EQ(ListBox_GetCurSel(list), 3) << "nor does a right double click";

    // Removing a row above the selected one moves the selection up, as 3 becomes 2 when row 0
    // goes. Removing one below leaves it, as 1 stays when row 3 goes. Removing the selected row
    // itself gives -1, at the first and last row too, instead of passing the selection to a
    // neighbour.
    const struct {
        int selected;
        int removed;
        int after;
    } cases[] = {{3, 3, -1}, {3, 0, 2}, {1, 3, 1}, {4, 4, -1}, {0, 0, -1}};
    for (const auto& c : cases) {
        // Each case takes one row out, so the list is filled up to five again before the next.
        while (ListBox_GetCount(list) < 5) {
            ListBox_AddString(list, "row");
        }
        ListBox_SetCurSel(list, c.selected);
        ListBox_DeleteString(list, c.removed);
        EXPECT_EQ(ListBox_GetCurSel(list), c.after)
            << "row " << c.selected << " selected, row " << c.removed << " removed";
    }
}

// The rows as TextOut draws them: every text unsmoothed in the list's font and colours at its
// pitch, the selected row filled in its look with the text's shadow one pixel right and below.
TEST_F(ControlsTest, ListBoxDrawsItsRowsAsTextOutDrawsThemAtItsPitch) {
    constexpr Pixel kText = Rgb(169, 188, 205);
    constexpr Pixel kBack = Rgb(19, 70, 91);
    const ListBoxSelectionLook look{Rgb(230, 230, 240), Rgb(65, 148, 175), true, Rgb(0, 35, 55)};
    const Font font{"Tahoma", 8, false};
    const char* rows[] = {"1 Zolva Theme [0:23]", "2 Evening Walk [0:25]", "3 Night Bus [0:22]"};
    for (const int pitch : {11, 13, 16}) {
        WindowHandle window = Popup(77, 100, 100, 180, 164);
        WindowHandle list =
            CreateWindowEx(WS_EX_CLIENTEDGE, WindowClass::ListBox, "",
                           WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 180, 100, window, 81);
        SetControlColors(list, kText, kBack);
        SetWindowFont(list, font);
        // 0 means the pitch was taken; a refused one gives -1.
        ASSERT_EQ(ListBox_SetItemHeight(list, pitch), 0);
        ListBox_SetSelectionLook(list, look);
        for (const char* row : rows) {
            ListBox_AddString(list, row);
        }
        ListBox_SetCurSel(list, 1);
        const BitmapHandle shot = CaptureWindow(list);
        ASSERT_TRUE(shot);

        const BitmapHandle expected = CreateBitmap(176, 96, kBack);  // inside the 2-pixel edge
        // Half of the room left over centres the text in its row. Integer division drops an odd
        // pixel, and where the text is taller than the pitch the lift is zero or negative.
        const int lift = (pitch - GetTextExtent(font, "X").height) / 2;
        for (int row = 0; row < 3; ++row) {
            const int top = row * pitch;
            if (row == 1) {
                FillBox(*expected, 0, top, 176, pitch, look.background);
                // The shadow goes first, so that the text drawn after it stays whole where the two
                // overlap.
                TextOut(*expected, 3, top + lift + 1, rows[row], {font, look.shadow, false});
                TextOut(*expected, 2, top + lift, rows[row], {font, look.text, false});
            } else {
                TextOut(*expected, 2, top + lift, rows[row], {font, kText, false});
            }
        }
        int differing = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 176; ++x) {
                // The capture includes the 2-pixel edge, the expected picture does not, hence the
                // shift by 2. Each mismatch adds 1, so a failure reports one count instead of a
                // message per pixel.
                differing += At(shot, x + 2, y + 2) != GetPixel(*expected, x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "pitch " << pitch;
        // The next pitch builds its window at the same place, so this one has to go first.
        DestroyWindow(window);
    }
}

// The pitch sets how many rows show, so how far the list scrolls and which row a click takes.
TEST_F(ControlsTest, ListBoxPitchSetsItsScrollingAndTheRowUnderThePointer) {
    WindowHandle window = Popup(77, 100, 100, 180, 164);
    WindowHandle list =
        CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 180,
                       130, window, 81);
    for (int i = 0; i < 40; ++i) {
        ListBox_AddString(list, "row " + std::to_string(i));
    }
    // The list is 130 pixels high with 40 rows. At pitch 13 ten rows show, so the last top row is
    // 40 - 10 = 30, and a click 50 pixels down hits row 50 / 13 = 3. At pitch 10 thirteen show,
    // giving 27 and 5; at 26 five show, giving 35 and 1. 0 and 256 are refused and must follow the
    // 26 case, whose pitch they are expected to keep.
    const struct {
        int pitch, result, lastTop, rowAt50;
    } cases[] = {{13, 0, 30, 3}, {10, 0, 27, 5}, {26, 0, 35, 1}, {0, -1, 35, 1}, {256, -1, 35, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ListBox_SetItemHeight(list, c.pitch), c.result) << c.pitch;
        const int pitch = c.result == 0 ? c.pitch : 26;  // a refused pitch keeps the last one
        EXPECT_EQ(ListBox_GetItemHeight(list), pitch);
        ListBox_SetTopIndex(list, 39);
        EXPECT_EQ(ListBox_GetTopIndex(list), c.lastTop) << "pitch " << pitch;
        // Back to the top, so that the row clicked depends on the pitch alone.
        ListBox_SetTopIndex(list, 0);
        SyntheticMouseMove({150, 150});  // 50 pixels into the list
        SyntheticMouseButton(VK_LBUTTON, true);
        SyntheticMouseButton(VK_LBUTTON, false);
        EXPECT_EQ(ListBox_GetCurSel(list), c.rowAt50) << "pitch " << pitch;
    }
}

// The tip goes 20 pixels below the pointer if it fits: from y = 562 an 18-pixel tip ends at 600,
// the screen's edge. From 563 it would end at 601, so it goes above, at 563 - 18 = 545. Sideways
// it is pushed back, 750 becoming 700 for a width of 100. On the 30-pixel screen neither place
// fits, and -13 is raised to 0. The second screen's limits start at 800, so they must be taken
// from the screen passed in, not from zero.
TEST(TooltipPosition, BelowThePointerElseAboveAndAlwaysOnItsScreen) {
    const Rect screen{0, 0, 800, 600};
    const Rect right{800, 0, 1600, 600};  // a second screen beside the first
    const struct {
        Point cursor;
        Rect screen;
        Point expected;  // for a 100×18 tip
    } cases[] = {
        {{300, 300}, screen, {300, 320}},    {{300, 562}, screen, {300, 582}},
        {{300, 563}, screen, {300, 545}},    {{300, 599}, screen, {300, 581}},
        {{750, 300}, screen, {700, 320}},    {{799, 599}, screen, {700, 581}},
        {{1590, 10}, right, {1500, 30}},     {{805, 300}, right, {805, 320}},
        {{10, 5}, {0, 0, 800, 30}, {10, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TooltipPosition(c.cursor, 100, 18, c.screen), c.expected)
            << c.cursor.x << "," << c.cursor.y;
    }
}

TEST_F(ControlsTest, TooltipsShowTheirTextInTheirColoursWithinTheMaximumWidth) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle stop = Picture(main, 6, 63, 151, 31, 26);
    WindowHandle top = Picture(main, 19, 0, 0, 16, 16);
    WindowHandle tip = CreateWindowEx(0, WindowClass::Tooltip, "", TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                                      0, 0, 0, main, 0);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(Tooltip_SetColors(tip, Rgb(255, 255, 255), Rgb(55, 126, 150)));
    ASSERT_TRUE(Tooltip_SetMaxWidth(tip, 200));
    SetWindowFont(tip, Font{"Arial", 9, false});
    ASSERT_TRUE(Tooltip_AddTool(tip, stop, " Stop "));
    ASSERT_TRUE(Tooltip_AddTool(tip, top, " Always on the top On/Off & more words that wrap "));
    // The main window owns the tip but was never added as a tool, so there is nothing to render
    // for it.
    EXPECT_EQ(Tooltip_Render(tip, main), nullptr) << "not a tool";

    BitmapHandle shortTip = Tooltip_Render(tip, stop);
    BitmapHandle longTip = Tooltip_Render(tip, top);
    ASSERT_TRUE(shortTip && longTip);
    EXPECT_LT(shortTip->width, 60);
    // Text too long for one line takes the full maximum width, while the short tip stays as narrow
    // as its words.
    EXPECT_EQ(longTip->width, 200);
    EXPECT_GT(longTip->height, shortTip->height) << "wrapped onto more lines";
    for (const BitmapHandle& image : {shortTip, longTip}) {
        EXPECT_EQ(At(image, 2, image->height / 2), Rgb(55, 126, 150)) << "background colour";
        const bool white =
            std::count(image->pixels.begin(), image->pixels.end(), Rgb(255, 255, 255)) > 5;
        EXPECT_TRUE(white) << "text colour";
    }
    // Framed in the text colour until a frame colour is set; then one line of it all round,
    // and inside only the two colours: the text is unsmoothed.
    ASSERT_TRUE(Tooltip_SetFrameColor(tip, Rgb(5, 24, 36)));
    const BitmapHandle framed = Tooltip_Render(tip, stop);
    // shortTip was rendered before the frame colour was set, so its corner still has the text
    // colour.
    EXPECT_EQ(At(shortTip, 0, 0), Rgb(255, 255, 255));
    for (int y = 0; y < framed->height; ++y) {
        for (int x = 0; x < framed->width; ++x) {
            // The outermost row and column on each side form the frame, one pixel thick. Smoothed
            // text would bring in mixed colours and fail the inner check.
            const bool edge = x == 0 || y == 0 || x == framed->width - 1 || y == framed->height - 1;
            const Pixel p = At(framed, x, y);
            if (edge) {
                ASSERT_EQ(p, Rgb(5, 24, 36)) << x << "," << y;
            } else {
                ASSERT_TRUE(p == Rgb(55, 126, 150) || p == Rgb(255, 255, 255)) << x << "," << y;
            }
        }
    }
    // The text keeps its blanks: " Stop " is wider than "Stop".
    ASSERT_TRUE(Tooltip_AddTool(tip, stop, "Stop"));
    // Adding the same window again replaces its text; it does not need removing first.
    EXPECT_LT(Tooltip_Render(tip, stop)->width, shortTip->width);
    EXPECT_TRUE(Tooltip_Popup(tip, stop));
    // The tool's window goes while the tip lives on, so the tip must drop its entry.
    DestroyWindow(stop);
    EXPECT_EQ(Tooltip_Render(tip, stop), nullptr) << "a destroyed tool is forgotten";
}

}  // namespace
