/*
 * Checks skin tooltips by rendering them to bitmaps and comparing them with tooltips built by hand
 * through the platform calls. Each test runs on a cleared skinWindows holding a fresh main window
 * with one child control, and the former contents return afterwards. AddTooltip finds its control
 * and parent through that global, so the fixture must fill it before a test calls anything.
 */
#include "skin/tooltip.h"

#include <gtest/gtest.h>

#include "platform/text_draw.h"
#include "platform/tooltip.h"
#include "skin/windows.h"

namespace {

class TooltipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = skinWindows;
        skinWindows = SkinWindows{};
        skinWindows.main = CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP, 0, 0,
                                          240, 180, nullptr, 0);
        // The id 6 has to equal the number of ControlId::Stop, because AddTooltip gets only the id
        // and yields null when no control carries it.
        stop = CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE, 63, 151, 31, 26,
                              skinWindows.main, 6);
    }
    void TearDown() override {
        // Destroyed before the restore: afterwards skinWindows.main would name the saved window,
        // and this test's own would be left behind.
        DestroyWindow(skinWindows.main);
        skinWindows = saved;
    }

    // A tooltip with the given text and the same look, for comparison.
    WindowHandle Reference(std::string_view text) {
        const WindowHandle tip = CreateWindowEx(0, WindowClass::Tooltip, "", WS_POPUP, 0, 0, 0, 0,
                                                skinWindows.main, Number(ControlId::None));
        Tooltip_SetColors(tip, Rgb(255, 255, 255), Rgb(55, 126, 150));
        Tooltip_SetFrameColor(tip, Rgb(5, 24, 36));
        Tooltip_SetMaxWidth(tip, 200);
        SetWindowFont(tip, Font{"Arial", 9, false});
        Tooltip_AddTool(tip, stop, text);
        return tip;
    }

    SkinWindows saved;
    WindowHandle stop = nullptr;
};

TEST_F(TooltipTest, ShowsTheCaptionWithASpaceEachSideInWhiteOnTeal) {
    const WindowHandle tip = AddTooltip(ControlId::Stop, "Stop");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(GetParent(tip), skinWindows.main);
    EXPECT_EQ(GetWindowStyle(tip) & (WS_POPUP | TTS_NOPREFIX), WS_POPUP | TTS_NOPREFIX);
    ASSERT_EQ(skinWindows.tooltips.size(), 1u);
    EXPECT_EQ(skinWindows.tooltips[0], std::pair(ControlId::Stop, tip));

    const BitmapHandle shown = Tooltip_Render(tip, stop);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixels, Tooltip_Render(Reference(" Stop "), stop)->pixels);
    const BitmapHandle bare = Tooltip_Render(Reference("Stop"), stop);
    const Font arial{"Arial", 9, false};
    // The gain from the two spaces is measured rather than written as a number, so the check holds
    // whatever font stands in for Arial.
    const int spaces = GetTextExtent(arial, " Stop ").width - GetTextExtent(arial, "Stop").width;
    EXPECT_GE(spaces, 2);
    EXPECT_EQ(shown->width - bare->width, spaces);
    int teal = 0;
    int white = 0;
    for (const Pixel p : shown->pixels) {
        teal += p == Rgb(55, 126, 150);
        white += p == Rgb(255, 255, 255);
    }
    // More than half the area in the background colour shows a filled box, and the few white
    // pixels show that text was drawn on it.
    EXPECT_GT(teal, shown->width * shown->height / 2);
    EXPECT_GT(white, 10);
    // Framed in the skin's dark navy, not in the text's white.
    EXPECT_EQ(shown->pixels.front(), Rgb(5, 24, 36));
    EXPECT_EQ(shown->pixels.back(), Rgb(5, 24, 36));
}

TEST_F(TooltipTest, LongestCaptionFitsOnOneLine) {
    const BitmapHandle longest =
        Tooltip_Render(AddTooltip(ControlId::Stop, "Always on the top On/Off"), stop);
    const BitmapHandle shortest = Tooltip_Render(Reference(" Stop "), stop);
    ASSERT_NE(longest, nullptr);
    EXPECT_LE(longest->width, 200);
    // Equal height with a tooltip known to have one line is what proves that the long caption did
    // not wrap.
    EXPECT_EQ(longest->height, shortest->height);
    // A caption past 200 pixels wraps onto a second line.
    const BitmapHandle wrapped =
        Tooltip_Render(AddTooltip(ControlId::Stop,
                                  "Wide words that run on well past two hundred pixels of tooltip"),
                       stop);
    EXPECT_GT(wrapped->height, shortest->height);
}

TEST_F(TooltipTest, NoControlNoTooltip) {
    // The fixture's window has no control 99, so no tooltip may be created and the list must stay
    // empty.
    EXPECT_EQ(AddTooltip(static_cast<ControlId>(99), "Nothing"), nullptr);
    EXPECT_TRUE(skinWindows.tooltips.empty());
}

}  // namespace
