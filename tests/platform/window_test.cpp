/*
 * Drives real windows through creation, showing, moving, stacking, closing, animation and lookup
 * by id, then compares the state the platform reports with fixed expectations. WindowTest resets
 * input and messages around each test and destroys the windows left over. Effects are seen in
 * three ways: by asking the window, by taking queued messages with TakeAll, and by Recorder, which
 * stores notices sent straight to a window procedure. Tests that look at messages first take away
 * those that setting up produced.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/platform/window_fixture.h"

namespace {

using WindowStateTest = WindowTest;

// Shared by all windows that use Recorder, so the order between windows is kept too. A test must
// clear it after its windows are made.
std::vector<Message> notices;  // WM_MOVE and WM_SIZE as the procedures got them

// Records the two notices, then hands every message to the default procedure so that the window
// behaves as usual.
LResult Recorder(WindowHandle w, unsigned m, WParam wp, LParam lp) {
    if (m == WM_MOVE || m == WM_SIZE) {
        notices.push_back({w, m, wp, lp});
    }
    return DefWindowProc(w, m, wp, lp);
}

TEST_F(WindowStateTest, WindowsStartHiddenAndFollowShowCommands) {
    WindowHandle w = CreateWindowEx(WS_EX_TOOLWINDOW, WindowClass::Popup, "Zolva's List", WS_POPUP,
                                    340, 116, 180, 164, nullptr, 77);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(GetWindowText(w), "Zolva's List");
    EXPECT_EQ(GetDlgCtrlID(w), 77);
    EXPECT_EQ(GetWindowRect(w), (Rect{340, 116, 520, 280}));
    // The commands form a chain, each starting from the state before it. Hiding a minimized window
    // leaves it iconic, while hiding it after SW_RESTORE does not, so visible and iconic are
    // separate states.
    const struct {
        int command;
        bool visible, iconic;
    } steps[] = {{SW_SHOWNORMAL, true, false}, {SW_MINIMIZE, true, true}, {SW_HIDE, false, true},
                 {SW_SHOWNORMAL, true, false}, {SW_MINIMIZE, true, true}, {SW_RESTORE, true, false},
                 {SW_HIDE, false, false},      {SW_SHOWNA, true, false}};
    for (const auto& s : steps) {
        ShowWindow(w, s.command);
        EXPECT_EQ(IsWindowVisible(w), s.visible) << s.command;
        EXPECT_EQ(IsIconic(w), s.iconic) << s.command;
        EXPECT_FALSE(IsZoomed(w));
    }
    EXPECT_EQ(GetWindowRect(w), (Rect{340, 116, 520, 280})) << "states leave the place alone";
    EXPECT_NE(GetWindowExStyle(w) & WS_EX_TOOLWINDOW, 0u);
}

TEST_F(WindowStateTest, PositionAndSizeChangeTogetherWithMoveAndSizeMessages) {
    WindowHandle main = Popup(0, 280, 310, 240, 180, Recorder);
    WindowHandle panel =
        CreateWindowEx(0, WindowClass::Popup, "p", WS_POPUP, 0, 0, 100, 100, nullptr, 86, Recorder);
    // Placed relative to main: 280 + 5 and 310 + 6 give the screen corner 285,316 checked below.
    // It has no Recorder, so it adds no notices.
    WindowHandle child = Picture(main, 19, 5, 6, 16, 16);
    TakeAll();
    // Creating and showing the windows may have recorded notices; only those of the SetWindowPos
    // calls below are to count.
    notices.clear();
    SetWindowPos(panel, ZOrder::Keep, 100, 326, 180, 164, SWP_NOACTIVATE | SWP_NOZORDER);
    EXPECT_EQ(GetWindowRect(panel), (Rect{100, 326, 280, 490}));
    EXPECT_EQ(GetWindowRect(child), (Rect{285, 316, 301, 332}));
    // Screen to client subtracts the child's corner: 290 - 285 = 5 and 320 - 316 = 4.
    EXPECT_EQ(ScreenToClient(child, {290, 320}), (Point{5, 4}));
    EXPECT_EQ(ClientToScreen(main, {1, 2}), (Point{281, 312}));
    EXPECT_EQ(GetActiveWindow(), main) << "moving without activation keeps the active window";
    // Unchanged size: a move alone; NOMOVE: a size alone.
    SetWindowPos(main, ZOrder::Keep, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The zeros for the position are ignored because of SWP_NOMOVE, so main stays at 300,300 where
    // the call before put it.
    SetWindowPos(main, ZOrder::Keep, 0, 0, 250, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindowRect(main), (Rect{300, 300, 550, 480}));
    const struct {
        WindowHandle window;
        unsigned message;
        Point packed;
    } expected[] = {{panel, WM_MOVE, {100, 326}},
                    {panel, WM_SIZE, {180, 164}},
                    {main, WM_MOVE, {300, 300}},
                    {main, WM_SIZE, {250, 180}}};
    // No messages are pumped after the calls, so the notices must have been sent directly. The
    // count must match first, because the loop indexes expected by it.
    ASSERT_EQ(notices.size(), std::size(expected)) << "sent before the calls return";
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_EQ(notices[i].window, expected[i].window) << i;
        EXPECT_EQ(notices[i].message, expected[i].message) << i;
        // lParam packs two numbers: the new position for WM_MOVE, the new size for WM_SIZE.
        EXPECT_EQ(PointFromLParam(notices[i].lParam), expected[i].packed) << i;
    }
}

TEST_F(WindowStateTest, TopmostKeepsTheWindowAndItsPlace) {
    WindowHandle main = Popup(0, 280, 310, 240, 180);
    WindowHandle picture = Picture(main, 19, 0, 0, 16, 16);
    Static_SetImage(picture, SolidImage(16, 16, Rgb(1, 2, 3)));
    // Goes on, off and on again, so both directions are tried and the window ends topmost for the
    // style check after the loop.
    for (ZOrder order : {ZOrder::Topmost, ZOrder::NoTopmost, ZOrder::Topmost}) {
        SetWindowPos(main, order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EXPECT_EQ(IsTopmost(main), order == ZOrder::Topmost);
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_TRUE(IsWindow(picture));
        EXPECT_EQ(GetWindowRect(main), (Rect{280, 310, 520, 490}));
    }
    EXPECT_NE(GetWindowExStyle(main) & WS_EX_TOPMOST, 0u);
}

TEST_F(WindowStateTest, TitleChangesAndCloseRequestsBecomeMessages) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    EXPECT_TRUE(SetWindowText(main, "Current Volume: muted"));
    EXPECT_EQ(GetWindowText(main), "Current Volume: muted");
    TakeAll();
    // A close request only asks: it must arrive as one WM_CLOSE and leave the window as it is.
    SyntheticCloseRequest(main);
    const auto closes = Only(TakeAll(), {WM_CLOSE});
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].window, main);
    EXPECT_TRUE(IsWindowVisible(main)) << "the default procedure leaves the window open";
}

TEST_F(WindowStateTest, TaskbarRestoreIsReportedAsANormalResize) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    ShowWindow(main, SW_MINIMIZE);
    // Removes the messages of the minimizing, so the WM_SIZE found later comes from the restore.
    TakeAll();
    SyntheticTaskbarRestore(main);
    EXPECT_FALSE(IsIconic(main));
    const auto sizes = Only(TakeAll(), {WM_SIZE});
    ASSERT_FALSE(sizes.empty());
    // The last one counts, since the restore may report more than one size.
    EXPECT_EQ(sizes.back().wParam, SIZE_RESTORED);
}

TEST_F(WindowStateTest, BackgroundPatternFillsTheClientArea) {
    WindowHandle main = Popup(0, 100, 100, 40, 30);
    auto pattern = SolidImage(20, 10, Rgb(10, 20, 30));
    // One marked pixel shows where each tile starts.
    pattern->pixels[0] = Rgb(200, 0, 0);
    ASSERT_TRUE(SetClassBackgroundPattern(main, pattern));
    BitmapHandle shot = CaptureWindow(main);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 40);
    // The pattern is 20 by 10, so tiles start at (20, 10) and (20, 20). The far corner (39, 29)
    // falls on pattern pixel (19, 9), which is plain.
    const struct {
        int x, y;
        Pixel expected;
    } cases[] = {{0, 0, Rgb(200, 0, 0)},
                 {20, 10, Rgb(200, 0, 0)},
                 {1, 0, Rgb(10, 20, 30)},
                 {39, 29, Rgb(10, 20, 30)},
                 {20, 20, Rgb(200, 0, 0)}};
    for (const auto& c : cases) {
        EXPECT_EQ(shot->pixels[static_cast<std::size_t>(c.y * shot->width + c.x)], c.expected)
            << c.x << "," << c.y;
    }
}

TEST_F(WindowStateTest, FadeInBlocksForItsTimeAndRollUpHides) {
    // Made directly rather than with Popup, which would show it: the fade needs a window that is
    // still hidden.
    WindowHandle main = CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP, 100, 100,
                                       240, 180, nullptr, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(AnimateWindow(main, 300, AW_BLEND | AW_ACTIVATE));
    const auto faded = std::chrono::steady_clock::now();
    EXPECT_GE(faded - start, std::chrono::milliseconds(300));
    EXPECT_TRUE(IsWindowVisible(main));
    // Fading in a window that is already visible is refused, which the result must tell.
    EXPECT_FALSE(AnimateWindow(main, 100, AW_BLEND | AW_ACTIVATE)) << "already shown";
    ASSERT_TRUE(AnimateWindow(main, 200, AW_HIDE | AW_VER_NEGATIVE));
    EXPECT_GE(std::chrono::steady_clock::now() - faded, std::chrono::milliseconds(200));
    EXPECT_FALSE(IsWindowVisible(main));
    // Rolling up may change only what is seen; the window must keep its full rectangle for the
    // next show.
    EXPECT_EQ(GetWindowRect(main), (Rect{100, 100, 340, 280}));
}

TEST_F(WindowStateTest, ControlsAreFoundByIdAtAnyDepth) {
    WindowHandle main = Popup(77, 100, 100, 180, 164);
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 20, 7,
                                        139, 151, main, 84);
    WindowHandle list = CreateWindowEx(WS_EX_CLIENTEDGE, WindowClass::ListBox, "",
                                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, -2, -2, 180,
                                       158, panel, 81);
    // The list is a child of the panel, not of main, so the search has to go below the first
    // level.
    EXPECT_EQ(GetDlgItem(main, 81), list);
    // With no parent given, the panel is still found although it lies inside main.
    EXPECT_EQ(GetDlgItem(nullptr, 84), panel);
    EXPECT_EQ(GetDlgItem(main, 99), nullptr);
    EXPECT_EQ(GetParent(list), panel);
    EXPECT_EQ(GetAncestor(list), main);
    // The panel's corner is 120,107; less 2 each way that gives 118,105, and the size 180 by 158
    // leads to 298,263, beyond the panel's edges.
    EXPECT_EQ(GetWindowRect(list), (Rect{118, 105, 298, 263})) << "the whole rectangle, unclipped";
    // Destroying a parent takes its children along, and their ids must no longer be found.
    DestroyWindow(panel);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(GetDlgItem(main, 81), nullptr);
}

}  // namespace
