/*
 * Checks the built playlist window: its place beside the main window, its tab, two scroll faders
 * and clipped list box, and the look of the list's rows. Structure is read through handles and
 * rectangles, looks through a capture of the window whose panel covers columns 20 to 158 and rows
 * 7 to 157. The tests that add rows empty the list again at the end, since the structure test
 * expects it to hold none.
 */
#include "skin/playlist_window.h"

#include <gtest/gtest.h>

#include "built_windows.h"
#include "platform/list_box.h"
#include "platform/picture_control.h"
#include "platform/window_property.h"
#include "skin/fader_bar.h"
#include "skin/text_strip.h"

namespace {

class PlaylistWindowTest : public BuiltWindowsTest {};

TEST_F(PlaylistWindowTest, IsAHiddenToolWindowAgainstTheMainWindowsRightEdge) {
    const WindowHandle window = skinWindows.playlist;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetDlgCtrlID(window), Number(WindowId::Playlist));
    EXPECT_EQ(GetWindowText(window), "Zolva's List");
    // The expected place is worked out from where the main window really is. With that at (392,
    // 294), the playlist spans (632, 310) to (812, 474): it starts at the main window's right
    // edge, 16 pixels lower, and 16 + 164 = 180 brings both bottoms level.
    const Rect main = GetWindowRect(skinWindows.main);
    EXPECT_EQ(GetWindowRect(window),
              (Rect{main.left + 240, main.top + 16, main.left + 420, main.top + 180}));
    EXPECT_EQ(GetWindowRect(window).bottom, main.bottom);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowStyle(window), WS_POPUP);
    EXPECT_EQ(GetWindowExStyle(window), WS_EX_TOOLWINDOW);
}

TEST_F(PlaylistWindowTest, HasTheHideTabTheTwoScrollFadersAndTheClippedList) {
    const WindowHandle window = skinWindows.playlist;
    const WindowHandle tab = GetDlgItem(window, Number(ControlId::HidePlaylistTab));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(ClientRectOf(tab), (Rect{172, 0, 180, 164}));
    EXPECT_EQ(Static_GetImage(tab), LookupSkinImage(ImageId::InfoTab));
    EXPECT_EQ(GetProp(tab, "imginfo"), nullptr);  // no hover pictures

    // Both faders start with the knob at offset 0 and look the same, so one composed picture
    // serves for the two.
    const Bitmap scroll =
        ComposeFaderBar(DrawFaderTrack(7, 153), DrawFaderKnob(5, 12), 0, FaderAxis::Vertical);
    for (const auto& [id, x] :
         {std::pair{ControlId::LeftListFader, 10}, {ControlId::RightListFader, 162}}) {
        const WindowHandle fader = GetDlgItem(window, Number(id));
        ASSERT_NE(fader, nullptr) << Number(id);
        // The faders span columns 10 to 16 and 162 to 168, which leaves 3 clear pixels between
        // each of them and the panel at 20 to 158.
        EXPECT_EQ(ClientRectOf(fader), (Rect{x, 6, x + 7, 159})) << Number(id);
        EXPECT_EQ(Static_GetImage(fader)->pixels, scroll.pixels) << Number(id);
    }

    const WindowHandle panel = GetDlgItem(window, Number(ControlId::PlaylistPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GetWindowClass(panel), WindowClass::Container);
    EXPECT_EQ(ClientRectOf(panel), (Rect{20, 7, 159, 158}));
    const WindowHandle list = GetDlgItem(window, Number(ControlId::PlaylistList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetParent(list), panel);
    EXPECT_EQ(GetWindowClass(list), WindowClass::ListBox);
    const Rect panelRect = GetWindowRect(panel);
    // The list is 180 by 158 and its panel 139 by 151, so 2 pixels are clipped at the left and
    // top, 178 - 139 = 39 at the right and 156 - 151 = 5 at the bottom. The wide strip at the
    // right keeps the list's own scroll bar out of view.
    EXPECT_EQ(GetWindowRect(list), (Rect{panelRect.left - 2, panelRect.top - 2,
                                         panelRect.left + 178, panelRect.top + 156}));
    const unsigned styles = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL;
    EXPECT_EQ(GetWindowStyle(list) & styles, styles);
    EXPECT_EQ(GetWindowExStyle(list), WS_EX_CLIENTEDGE);
    EXPECT_EQ(ListBox_GetCount(list), 0);
}

TEST_F(PlaylistWindowTest, ListShowsLightTextOnTheDarkPanelWithoutItsOwnScrollBar) {
    const WindowHandle window = skinWindows.playlist;
    const WindowHandle list = GetDlgItem(window, Number(ControlId::PlaylistList));
    // Sixty rows are far more than the panel can hold, so the list has reason to scroll, and the
    // long titles reach past its right side.
    for (int row = 0; row < 60; ++row) {
        ListBox_AddString(list, std::to_string(row + 1) + ". A title long enough to be cut");
    }
    const BitmapHandle shot = CaptureWindow(window);
    ASSERT_NE(shot, nullptr);
    // The panel's last columns, where the list's own scroll bar would be, and its bottom rows
    // show only the panel colour and text colours: nothing of a scroll bar's grey.
    int panel = 0;
    int light = 0;
    for (int y = 7; y < 158; ++y) {
        for (int x = 20; x < 159; ++x) {
            const Pixel p = shot->pixels[static_cast<std::size_t>(y) * shot->width + x];
            panel += p == kPanelBackground;
            light += p == kPanelText;
            // Every pixel lies between the panel colour and the text colour.
            ASSERT_GE(RedOf(p), 19) << x << "," << y;
            ASSERT_LE(RedOf(p), 169) << x << "," << y;
            ASSERT_GE(BlueOf(p), 91) << x << "," << y;
            ASSERT_LE(BlueOf(p), 205) << x << "," << y;
        }
    }
    // At least 10495 of the 20989 pixels must be exactly the panel colour; the range checks alone
    // would also accept a panel of some in-between shade.
    EXPECT_GT(panel, 139 * 151 / 2);
    EXPECT_GT(light, 20);
    ListBox_ResetContent(list);
}

// Rows at a 13-pixel pitch, eleven whole ones in the panel; the selected one in the title
// strip's look, its band across the whole visible width and nothing but the strip's colours.
TEST_F(PlaylistWindowTest, SelectedRowReadsAsTheTitleStripAtTheListsPitch) {
    const WindowHandle window = skinWindows.playlist;
    const WindowHandle list = GetDlgItem(window, Number(ControlId::PlaylistList));
    EXPECT_EQ(ListBox_GetItemHeight(list), 13);
    for (int row = 0; row < 20; ++row) {
        ListBox_AddString(list, std::to_string(row + 1) + " Evening Walk [0:25]");
    }
    // Row 19 cannot be the top one with only 20 rows, so the list stops at 9 and shows rows 9 to
    // 19. Eleven rows take 143 of the panel's 151 pixels; a twelfth would need 156.
    ListBox_SetTopIndex(list, 19);
    EXPECT_EQ(ListBox_GetTopIndex(list), 20 - 11) << "eleven whole rows show";
    // Back to the first row, so that the selected row, index 2, lies at a known height: 7 + 26 =
    // 33, down to row 45.
    ListBox_SetTopIndex(list, 0);
    ListBox_SetCurSel(list, 2);
    const BitmapHandle shot = CaptureWindow(window);
    ASSERT_NE(shot, nullptr);
    // The list's rows start at the panel's top (the list's 2-pixel edge is clipped off).
    const int top = 7 + 2 * 13;
    int text = 0;
    for (int y = top; y < top + 13; ++y) {
        for (int x = 20; x < 159; ++x) {
            const Pixel p = shot->pixels[static_cast<std::size_t>(y) * shot->width + x];
            // Exact matches leave no room for blended glyph edges or a focus frame inside the
            // band.
            ASSERT_TRUE(p == kTextStripBackground || p == kTextStripText || p == kTextStripShadow)
                << x << "," << y;
            text += p == kTextStripText;
        }
    }
    EXPECT_GT(text, 40);
    // Rows 32 and 46, just outside the band, are read at column 158, the last visible one, where
    // these short titles leave bare panel.
    for (const int y : {top - 1, top + 13}) {
        EXPECT_EQ(shot->pixels[static_cast<std::size_t>(y) * shot->width + 158], kPanelBackground)
            << "the band is one row high (" << y << ")";
    }
    ListBox_ResetContent(list);
}

}  // namespace
