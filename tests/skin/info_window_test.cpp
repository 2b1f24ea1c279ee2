/*
 * Checks the built info window from outside: its frame and styles, the text control nested in its
 * clipping panel, the words that control holds and the pixels that reach the screen. The tests
 * start from the handle in skinWindows.info and look the controls up by id. Two of them read a
 * capture of the window, indexed row by row from the window's own corner, so the panel covers
 * columns 20 to 158 and rows 7 to 157 in their pixel loops.
 */
#include "skin/info_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "built_windows.h"
#include "platform/rich_edit.h"
#include "skin/maker_site.h"
#include "skin/playlist_window.h"

namespace {

// The document's last line: the maker's address without its "www.", which would not fit.
std::string ShownAddress() {
    std::string_view address = kMakerAddress;
    if (address.starts_with("www.")) {
        address.remove_prefix(4);
    }
    return std::string(address);
}

class InfoWindowTest : public BuiltWindowsTest {};

TEST_F(InfoWindowTest, IsAHiddenToolWindowAtTheOrigin) {
    const WindowHandle window = skinWindows.info;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetDlgCtrlID(window), Number(WindowId::Info));
    EXPECT_EQ(GetWindowText(window), "Zolva  List");
    EXPECT_EQ(GetWindowRect(window), (Rect{0, 0, 180, 164}));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowStyle(window), WS_POPUP);
    EXPECT_EQ(GetWindowExStyle(window), WS_EX_TOOLWINDOW);
}

TEST_F(InfoWindowTest, ShowsTheDocumentReadOnlyInTheClippedTextControl) {
    const WindowHandle panel = GetDlgItem(skinWindows.info, Number(ControlId::InfoPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ClientRectOf(panel), (Rect{20, 7, 159, 158}));
    const WindowHandle text = GetDlgItem(skinWindows.info, Number(ControlId::InfoText));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GetParent(text), panel);
    EXPECT_EQ(GetWindowClass(text), WindowClass::RichEdit);
    const Rect panelRect = GetWindowRect(panel);
    // The control is larger than its 139 by 151 panel on each side: 2 pixels to the left, 10
    // above, 143 - 139 = 4 to the right and 158 - 151 = 7 below. As the panel's child it is
    // clipped there, which keeps its client edge out of sight.
    EXPECT_EQ(GetWindowRect(text), (Rect{panelRect.left - 2, panelRect.top - 10,
                                         panelRect.left + 143, panelRect.top + 158}));
    const unsigned styles = ES_READONLY | ES_MULTILINE | ES_CENTER | WS_VSCROLL | WS_HSCROLL |
                            ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL;
    // The mask demands these bits and ignores others the control may carry, while the extended
    // style below must match as a whole.
    EXPECT_EQ(GetWindowStyle(text) & styles, styles);
    EXPECT_EQ(GetWindowExStyle(text), WS_EX_CLIENTEDGE);

    const std::string shown = RichEdit_GetText(text);
    // Each search starts where the previous match ended, so the lines must appear in this order;
    // other text may stand between them.
    std::size_t at = 0;
    for (const std::string& line :
         {std::string("Zolva Player"), std::string("Version 1.06"), std::string("FREE"),
          std::string("Multiple audio format player"), ShownAddress()}) {
        const std::size_t found = shown.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in:\n" << shown;
        at = found + line.size();
    }
}

TEST_F(InfoWindowTest, TextTakesTheLightPanelColour) {
    const BitmapHandle shot = CaptureWindow(skinWindows.info);
    ASSERT_NE(shot, nullptr);
    int panel = 0;
    int light = 0;
    for (int y = 7; y < 158; ++y) {
        for (int x = 20; x < 159; ++x) {
            const Pixel p = shot->pixels[static_cast<std::size_t>(y) * shot->width + x];
            panel += p == kPanelBackground;
            light += p == kPanelText;
        }
    }
    // More than half of the 139 * 151 = 20989 pixels, at least 10495, must be bare ground, so a
    // panel filled with another colour fails even if the text is right.
    EXPECT_GT(panel, 139 * 151 / 2);
    EXPECT_GT(light, 50);
}

// Shown, the panel holds only text on its ground: every pixel lies between the two colours (no
// scroll bar or edge), and each line is centred with clear panel on both sides (none is cut).
TEST_F(InfoWindowTest, EveryLineFitsThePanelWithoutScrollBars) {
    // The window is shown without being activated, and hidden again before the first assertion,
    // because a failed ASSERT returns at once and would leave it visible.
    ShowWindow(skinWindows.info, SW_SHOWNA);
    const BitmapHandle shot = CaptureWindow(skinWindows.info);
    ShowWindow(skinWindows.info, SW_HIDE);
    ASSERT_NE(shot, nullptr);
    struct Line {
        int top, bottom, first, last;
    };
    std::vector<Line> lines;
    bool inLine = false;
    for (int y = 7; y < 158; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 20; x < 159; ++x) {
            const Pixel p = shot->pixels[static_cast<std::size_t>(y) * shot->width + x];
            // How far from the ground towards the text colour, read on green; red and blue follow.
            const double t = (GreenOf(p) - 70) / 118.0;
            // For example, green 129 gives t = 0.5, so red must lie within 12 of 94 and blue
            // within 12 of 148. A grey of 192 has t just above 1, but its red is far over 169 and
            // fails.
            ASSERT_TRUE(t > -0.05 && t < 1.05 && std::abs(RedOf(p) - (19 + 150 * t)) < 12 &&
                        std::abs(BlueOf(p) - (91 + 114 * t)) < 12)
                << "not text colour at " << x << "," << y;
            if (t > 0.5) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first < 0) {
            inLine = false;
        } else if (!inLine) {
            lines.push_back({y, y, first, last});
            inLine = true;
        } else {
            // inLine is true only after a push_back, so back() is valid here. The run grows down
            // to this row and keeps the widest extent seen on its rows.
            Line& line = lines.back();
            line = {line.top, y, std::min(line.first, first), std::max(line.last, last)};
        }
    }
    // The title and the version line touch: four runs of rows at least.
    ASSERT_GE(lines.size(), 4u);
    for (const Line& line : lines) {
        // Column 20 is the panel's first and 158 its last, so text touching either counts as cut.
        // A run from 50 to 130 has margins of 30 and 28, within the 4 allowed.
        EXPECT_GT(line.first, 20) << "line at row " << line.top;
        EXPECT_LT(line.last, 158) << "line at row " << line.top;
        EXPECT_NEAR(line.first - 20, 158 - line.last, 4) << "line at row " << line.top;
    }
}

}  // namespace
