#include "skin/info_window.h"

#include <gtest/gtest.h>

#include <string>

#include "built_windows.h"
#include "platform/rich_edit.h"
#include "skin/maker_site.h"
#include "skin/playlist_window.h"

namespace {

class InfoWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { BuildAllWindows(); }
    static void TearDownTestSuite() { DestroyAllWindows(); }
};

TEST_F(InfoWindowTest, IsAHiddenToolWindowAtTheOrigin) {
    const WindowHandle window = skinWindows.info;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetDlgCtrlID(window), 86);
    EXPECT_EQ(GetWindowText(window), "Zolva  List");
    EXPECT_EQ(GetWindowRect(window), (Rect{0, 0, 180, 164}));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetWindowStyle(window), WS_POPUP);
    EXPECT_EQ(GetWindowExStyle(window), WS_EX_TOOLWINDOW);
}

TEST_F(InfoWindowTest, ShowsTheDocumentReadOnlyInTheClippedTextControl) {
    const WindowHandle panel = GetDlgItem(skinWindows.info, kInfoPanelId);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ClientRectOf(panel), (Rect{20, 7, 159, 158}));
    const WindowHandle text = GetDlgItem(skinWindows.info, kInfoTextId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GetParent(text), panel);
    EXPECT_EQ(GetWindowClass(text), WindowClass::RichEdit);
    const Rect panelRect = GetWindowRect(panel);
    EXPECT_EQ(GetWindowRect(text), (Rect{panelRect.left - 2, panelRect.top - 10,
                                         panelRect.left + 143, panelRect.top + 158}));
    const unsigned styles = ES_READONLY | ES_MULTILINE | ES_CENTER | WS_VSCROLL | WS_HSCROLL |
                            ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL;
    EXPECT_EQ(GetWindowStyle(text) & styles, styles);
    EXPECT_EQ(GetWindowExStyle(text), WS_EX_CLIENTEDGE);

    const std::string shown = RichEdit_GetText(text);
    std::size_t at = 0;
    for (const std::string& line :
         {std::string("Zolva Player"), std::string("Version 1.06"), std::string("FREE"),
          std::string("Multiple audio format player"), std::string(kMakerAddress)}) {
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
    EXPECT_GT(panel, 139 * 151 / 2);
    EXPECT_GT(light, 50);
}

}  // namespace
