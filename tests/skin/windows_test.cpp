/*
 * Checks the built skin windows in two ways. The first test looks controls up by number alone and
 * confirms which window owns each one. The second captures all three windows and compares their
 * pixels with pictures built from the decoded backgrounds and the controls' own images. Composed
 * makes those expected pictures, while Paste only lays the captures side by side in a PNG for a
 * person to look at, so it has no part in the comparisons.
 */
#include "skin/windows.h"
// Ahead of Qt, whose keyword macros would swallow a button's slots.
#include "skin/main_window_layout.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

#include "built_windows.h"
#include "platform/bitmap_draw.h"
#include "platform/picture_control.h"

namespace {

class WindowsTest : public BuiltWindowsTest {};

TEST_F(WindowsTest, ControlIdsAreFoundInAnyOfTheThreeWindows) {
    const std::pair<ControlId, WindowHandle> owners[] = {
        {ControlId::PlayPause, skinWindows.main},
        {TimeDigit(6), skinWindows.main},
        {ControlId::Mascot, skinWindows.main},
        {ControlId::HidePlaylistTab, skinWindows.playlist},
        {ControlId::PlaylistList, skinWindows.playlist},
        {ControlId::RightListFader, skinWindows.playlist},
        {ControlId::InfoText, skinWindows.info}};
    for (const auto& [id, owner] : owners) {
        const WindowHandle control = ControlById(id);
        ASSERT_NE(control, nullptr) << Number(id);
        EXPECT_EQ(GetDlgCtrlID(control), Number(id));
        EXPECT_EQ(GetAncestor(control), owner) << Number(id);
    }
    EXPECT_EQ(ControlById(static_cast<ControlId>(3)), nullptr);  // no control has this number
    EXPECT_EQ(ControlById(ControlId::None), nullptr);
    // A control found once and then replaced is not answered from memory: the new one is found,
    // and none once it is gone too.
    const ControlId spare = static_cast<ControlId>(3);
    auto control = [spare](WindowHandle parent) {
        return CreateWindowEx(0, WindowClass::Static, "", WS_CHILD, 0, 0, 4, 4, parent,
                              Number(spare));
    };
    // The lookup of 3 above found nothing, so this also shows that a miss is not remembered.
    const WindowHandle first = control(skinWindows.info);
    ASSERT_EQ(ControlById(spare), first);
    DestroyWindow(first);
    // A different parent this time, so an answer tied to the old owner would fail as well.
    const WindowHandle second = control(skinWindows.playlist);
    EXPECT_EQ(ControlById(spare), second);
    DestroyWindow(second);
    EXPECT_EQ(ControlById(spare), nullptr);
}

// What a window should look like: its background with each control's picture laid at its place.
Bitmap Composed(const Bitmap& background, WindowHandle window, const std::vector<ControlId>& ids) {
    // A copy, so the caller's background stays bare. Controls are drawn in the order of ids, and a
    // later one covers an earlier one where they overlap.
    Bitmap expected = background;
    for (const ControlId id : ids) {
        const WindowHandle control = GetDlgItem(window, Number(id));
        const Rect rect = ClientRectOf(control);
        // Every id must name a control of this window that already holds an image, because the
        // result is dereferenced directly.
        DrawBitmap(expected, rect.left, rect.top, *Static_GetImage(control));
    }
    return expected;
}

// Pixels are stored row by row: in a bitmap 180 wide, x 5 of row 2 is at index 2 * 180 + 5 = 365.
// The bitmap must fit on the sheet at the given place.
void Paste(QImage& sheet, const Bitmap& bitmap, int left, int top) {
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            sheet.setPixel(left + x, top + y,
                           bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x]);
        }
    }
}

// The three windows as they stand at start, the side ones shown where they dock, written as
// windows_at_start.png in the build folder.
TEST_F(WindowsTest, ScreenshotShowsEveryControlInPlace) {
    const Rect main = GetWindowRect(skinWindows.main);
    // The width equals the shift to the left, so the right edge of the info window meets the left
    // edge of the main one.
    SetWindowPos(skinWindows.info, ZOrder::Keep, main.left - 180, main.top + 16, 180, 164,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(skinWindows.playlist, SW_SHOWNA);
    ShowWindow(skinWindows.info, SW_SHOWNA);
    const BitmapHandle mainShot = CaptureWindow(skinWindows.main);
    const BitmapHandle playlistShot = CaptureWindow(skinWindows.playlist);
    const BitmapHandle infoShot = CaptureWindow(skinWindows.info);
    ASSERT_NE(mainShot, nullptr);
    ASSERT_NE(playlistShot, nullptr);
    ASSERT_NE(infoShot, nullptr);

    std::vector<ControlId> mainControls;
    for (const MainWindowControl& row : kMainWindowControls) {
        mainControls.push_back(row.id);
    }
    const Bitmap mainExpected =
        Composed(*DecodePicture(Picture::MainBackground), skinWindows.main, mainControls);
    EXPECT_EQ(mainShot->pixels, mainExpected.pixels);
    // Outside the list panel the PlaylistWindow is its background, tab and faders, exactly.
    const Bitmap playlistExpected =
        Composed(*DecodePicture(Picture::PlaylistBackground), skinWindows.playlist,
                 {ControlId::HidePlaylistTab, ControlId::LeftListFader, ControlId::RightListFader});
    const Bitmap infoBackground = *DecodePicture(Picture::InfoBackground);
    for (int y = 0; y < 164; ++y) {
        for (int x = 0; x < 180; ++x) {
            // Skips columns 20 to 158 and rows 7 to 157, the panel area in both side windows;
            // column 159 is compared again.
            if (x >= 20 && x < 159 && y >= 7 && y < 158) {
                continue;
            }
            // An assert, so the first wrong pixel ends the test instead of reporting thousands.
            // The sheet is then not written, whereas a mismatch in the main window still lets it
            // be saved.
            ASSERT_EQ(GetPixel(*playlistShot, x, y), GetPixel(playlistExpected, x, y))
                << "playlist " << x << "," << y;
            ASSERT_EQ(GetPixel(*infoShot, x, y), GetPixel(infoBackground, x, y))
                << "info " << x << "," << y;
        }
    }

    // Info fills columns 0 to 179, main starts at 180 and playlist at 420, ending at 600. The side
    // windows sit 16 down, and 16 + 164 gives the height of 180.
    QImage sheet(600, 180, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 48));
    Paste(sheet, *infoShot, 0, 16);
    Paste(sheet, *mainShot, 180, 0);
    Paste(sheet, *playlistShot, 420, 16);
    const char* folder = std::getenv("ZOLVA_BINARY_DIR");
    const std::string path =
        std::string(folder != nullptr ? folder : ".") + "/windows_at_start.png";
    EXPECT_TRUE(sheet.save(QString::fromStdString(path), "PNG")) << path;

    ShowWindow(skinWindows.playlist, SW_HIDE);
    ShowWindow(skinWindows.info, SW_HIDE);
}

}  // namespace
