/*
 * Drives synthetic pointer input against windows at known screen positions and checks which window
 * gets the resulting messages, and what the key state, hit tests and cursor report. Most message
 * tests drain the queue after creating windows, inject moves and presses, then filter what the
 * queue delivers. Input is given in screen coordinates while button messages carry client
 * coordinates, so expected points are the injected ones less the window's origin. The system-move
 * tests put their input on timers instead, because the call that moves the window keeps the thread
 * until the button is released.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <QTimer>
#include <QWindow>

#include "platform/window_record.h"
#include "tests/platform/window_fixture.h"

namespace {

using MouseTest = WindowTest;

TEST_F(MouseTest, DisabledControlLetsAPressReachTheWindowBeneath) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle fader = Picture(main, 50, 32, 137, 85, 7);
    TakeAll();
    // The third case enables the control again, to show that it gets presses back after having
    // been disabled.
    const struct {
        bool enabled;
        WindowHandle expected;
    } cases[] = {{true, fader}, {false, main}, {true, fader}};
    for (const auto& c : cases) {
        EnableWindow(fader, c.enabled);
        SyntheticMouseMove({100 + 40, 100 + 140});
        SyntheticMouseButton(VK_LBUTTON, true);
        SyntheticMouseButton(VK_LBUTTON, false);
        // Only plain presses are counted, so the repeated clicks at one point must not be paired
        // into double clicks.
        const auto presses = Only(TakeAll(), {WM_LBUTTONDOWN});
        ASSERT_EQ(presses.size(), 1u) << "enabled " << c.enabled;
        EXPECT_EQ(presses[0].window, c.expected) << "enabled " << c.enabled;
        const Point client = PointFromLParam(presses[0].lParam);
        // The screen point 140,240 is 40,140 in the main window. The control starts at 32,137
        // there, which leaves 8,3 in its own coordinates.
        EXPECT_EQ(client, c.enabled ? (Point{8, 3}) : (Point{40, 140}));
    }
}

TEST_F(MouseTest, ButtonStateIsDownNowOrPressedSinceTheLastQuery) {
    Popup(0, 100, 100, 240, 180);
    SyntheticMouseMove({150, 150});
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    SyntheticMouseButton(VK_LBUTTON, true);
    // The high bit says the button is held and the low bit that it was pressed since the last
    // query. The result is a signed short, so the cast is needed to compare it with 0x8001;
    // elsewhere a held button is tested as a negative value.
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_LBUTTON)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_LBUTTON)), 0x8000u)
        << "the latch is cleared by the query";
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0) << "each button on its own";
    SyntheticMouseButton(VK_LBUTTON, false);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    // A click between two queries is still seen once.
    SyntheticMouseButton(VK_RBUTTON, true);
    SyntheticMouseButton(VK_RBUTTON, false);
    // The button is up again, so the high bit is clear and just the low bit remains. The query
    // clears that too, hence 0 on the next line.
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
}

TEST_F(MouseTest, WindowAtAPointIsTheTopmostVisibleEnabledOne) {
    WindowHandle lower = Popup(1, 100, 100, 200, 200);
    WindowHandle upper = Popup(2, 150, 150, 200, 200);
    WindowHandle shown = Picture(upper, 10, 10, 10, 50, 50);
    WindowHandle hidden = Picture(upper, 11, 100, 10, 50, 50);
    ShowWindow(hidden, SW_HIDE);
    WindowHandle disabled = Picture(upper, 12, 10, 100, 50, 50);
    EnableWindow(disabled, false);
    WindowHandle onLower = Picture(lower, 13, 0, 0, 40, 40);
    // The lower window covers 100 to 299 on both axes and the upper one 150 to 349, so 349 still
    // hits and 350 misses. The points 255,165 and 165,255 lie on the hidden and the disabled
    // picture, and both fall through to the upper window.
    const struct {
        Point at;
        WindowHandle expected;
    } cases[] = {
        {{145, 145}, lower}, {{155, 155}, upper},   {{100, 100}, onLower},
        {{165, 165}, shown}, {{255, 165}, upper},   {{165, 255}, upper},
        {{349, 349}, upper}, {{350, 350}, nullptr}, {{50, 50}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowFromPoint(c.at), c.expected) << c.at.x << "," << c.at.y;
    }
    // The no-move and no-size flags make the four zeros count for nothing; only the stacking order
    // changes.
    SetWindowPos(lower, ZOrder::Topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint({155, 155}), lower) << "topmost wins over the newer window";
    SetWindowPos(lower, ZOrder::NoTopmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Giving up topmost need not put a window back beneath the others, so the upper one is brought
    // forward explicitly before the check.
    SetForegroundWindow(upper);
    EXPECT_EQ(WindowFromPoint({155, 155}), upper);
    ShowWindow(upper, SW_HIDE);
    EXPECT_EQ(WindowFromPoint({155, 155}), lower);
    // The child at a client point counts hidden and disabled children.
    EXPECT_EQ(ChildWindowFromPoint(upper, {110, 20}), hidden);
    EXPECT_EQ(ChildWindowFromPoint(upper, {20, 110}), disabled);
    // A point in the client area that no child covers gives the parent itself. The client area is
    // 200 wide, so x = 200 on the next line is already outside and gives null.
    EXPECT_EQ(ChildWindowFromPoint(upper, {190, 190}), upper);
    EXPECT_EQ(ChildWindowFromPoint(upper, {200, 20}), nullptr);
    // Asked again at the same point, the answer follows a control that moved or went away.
    EXPECT_EQ(ChildWindowFromPoint(upper, {20, 20}), shown);
    // The picture moves from 10,10 to 100,100 and keeps its size, which leaves 20,20 uncovered. A
    // remembered answer for that point would be stale from here on.
    SetWindowPos(shown, ZOrder::Keep, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ChildWindowFromPoint(upper, {20, 20}), upper);
    EXPECT_EQ(ChildWindowFromPoint(upper, {110, 20}), hidden);
    // With the hidden picture gone, nothing else covers 110,20, so the parent is the answer there
    // as well.
    DestroyWindow(hidden);
    EXPECT_EQ(ChildWindowFromPoint(upper, {110, 20}), upper);
}

TEST_F(MouseTest, WindowMinimizedByTheWindowManagerIsNoLongerUnderThePointer) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    const Point inside{150, 150};
    ASSERT_EQ(WindowFromPoint(inside), main);
    // Through the native window, as the window manager's minimize and restore arrive; the
    // pointer stays where it was.
    QWindow* native = main->widget->windowHandle();
    ASSERT_NE(native, nullptr);
    native->setWindowState(Qt::WindowMinimized);
    // Qt reports the change of state through events, so these are handled before the result is
    // read.
    platform_internal::PumpEvents();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_EQ(WindowFromPoint(inside), nullptr);
    native->setWindowState(Qt::WindowNoState);
    platform_internal::PumpEvents();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(WindowFromPoint(inside), main);
}

TEST_F(MouseTest, ConfinementClampsTheCursorAndItsRelease) {
    Popup(0, 100, 100, 240, 180);
    // The right and bottom edges are exclusive: the cursor may stand at x from 132 to 192 and y
    // from 237 to 243. A move to 300,240 therefore ends at 192,240, and one to 0,0 is clamped on
    // both axes to 132,237.
    const Rect box{132, 237, 193, 244};
    SyntheticMouseMove({150, 240});
    ASSERT_TRUE(ClipCursor(&box));
    const struct {
        Point to;
        Point expected;
    } cases[] = {{{150, 240}, {150, 240}}, {{100, 240}, {132, 240}}, {{300, 240}, {192, 240}},
                 {{150, 100}, {150, 237}}, {{150, 400}, {150, 243}}, {{0, 0}, {132, 237}}};
    for (const auto& c : cases) {
        SyntheticMouseMove(c.to);
        EXPECT_EQ(GetCursorPos(), c.expected) << c.to.x << "," << c.to.y;
    }
    ClipCursor(nullptr);
    EXPECT_FALSE(GetClipCursor().has_value());
    // This point is outside the old box on both axes, so a confinement still in force would have
    // put the cursor at 192,237.
    SyntheticMouseMove({300, 130});
    EXPECT_EQ(GetCursorPos(), (Point{300, 130}));
}

TEST_F(MouseTest, DoubleClickGivesOnePressThenADoubleClick) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle picture = Picture(main, 73, 18, 1, 180, 14);
    TakeAll();
    SyntheticMouseMove({150, 105});
    SyntheticDoubleClick(VK_LBUTTON);
    std::vector<Message> buttons;
    std::vector<int> codes;
    // The queue is polled by hand here because the notification is part of the poll result, not of
    // the message.
    for (PollResult r = PollMessage(); r.taken; r = PollMessage()) {
        if (r.message.message != WM_MOUSEMOVE && r.message.window == picture) {
            buttons.push_back(r.message);
            // Both vectors grow together, so codes[i] belongs to buttons[i]; -1 stands for a
            // message that produced no control notification.
            codes.push_back(r.produced.kind == NotificationKind::Control ? r.produced.code : -1);
        }
    }
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(buttons[1].message, WM_LBUTTONUP);
    // The second press arrives as a double click message in place of a plain press, not in
    // addition to one. The releases notify nothing.
    EXPECT_EQ(buttons[2].message, WM_LBUTTONDBLCLK);
    EXPECT_EQ(buttons[3].message, WM_LBUTTONUP);
    EXPECT_EQ(codes, (std::vector<int>{CN_LEFTCLICK, -1, CN_LEFTDOUBLECLICK, -1}));
}

TEST_F(MouseTest, MouseLeaveOnlyAfterTrackMouseEventAndOnce) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle button = Picture(main, 5, 10, 10, 30, 30);
    TakeAll();
    SyntheticMouseMove({115, 115});
    // The picture covers 110 to 139 on both axes, so this move leaves it while staying over the
    // main window.
    SyntheticMouseMove({200, 200});
    EXPECT_TRUE(Only(TakeAll(), {WM_MOUSELEAVE}).empty()) << "no leave without a request";

    SyntheticMouseMove({115, 115});
    ASSERT_TRUE(TrackMouseEvent(TME_LEAVE, button));
    SyntheticMouseMove({120, 120});
    EXPECT_TRUE(Only(TakeAll(), {WM_MOUSELEAVE}).empty()) << "still over it";
    SyntheticMouseMove({200, 200});
    // The first move outside uses up the request; this second one would show a leave sent twice.
    SyntheticMouseMove({210, 210});
    const auto leaves = Only(TakeAll(), {WM_MOUSELEAVE});
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].window, button);

    // Asked for while the pointer is elsewhere: at once.
    TrackMouseEvent(TME_LEAVE, button);
    EXPECT_EQ(Only(TakeAll(), {WM_MOUSELEAVE}).size(), 1u);
    // Leaving all our windows counts too.
    SyntheticMouseMove({115, 115});
    TrackMouseEvent(TME_LEAVE, button);
    // The main window ends at 340,280, so this point is outside it.
    SyntheticMouseMove({700, 700});
    EXPECT_EQ(Only(TakeAll(), {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(MouseTest, CaptureTakesEveryMouseMessageWhereverThePointerIs) {
    WindowHandle a = Popup(1, 100, 100, 100, 100);
    WindowHandle b = Popup(2, 300, 100, 100, 100);
    TakeAll();
    // The previous holder is returned, and there was none.
    EXPECT_EQ(SetCapture(a), nullptr);
    SyntheticMouseMove({350, 150});
    SyntheticMouseButton(VK_LBUTTON, true);
    SyntheticMouseButton(VK_LBUTTON, false);
    auto clicks = Only(TakeAll(), {WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].window, a);
    // Client coordinates are still those of the capturing window: 350 - 100 = 250 and 150 - 100 =
    // 50, well beyond its own width of 100.
    EXPECT_EQ(PointFromLParam(clicks[0].lParam), (Point{250, 50}));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // The pointer has not moved since the captured click, so the release of the capture alone
    // sends this press to the other window.
    SyntheticMouseButton(VK_LBUTTON, true);
    SyntheticMouseButton(VK_LBUTTON, false);
    clicks = Only(TakeAll(), {WM_LBUTTONDOWN});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].window, b);
}

TEST_F(MouseTest, InjectedPressReachesOurWindowUnderTheCursorOnly) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle button = Picture(main, 44, 94, 149, 52, 28);
    TakeAll();
    SyntheticMouseMove({100 + 100, 100 + 150});
    // No position is given: the press lands wherever the cursor stands, here at 200,250, inside
    // the button that starts at 194,249.
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0);
    // This query also clears the pressed-since bit, so the 1 expected at the end of the test can
    // come only from the later click.
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0);
    auto clicks = Only(TakeAll(), {WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].window, button);
    EXPECT_EQ(clicks[1].message, WM_LBUTTONUP);

    SyntheticMouseMove({700, 700});  // outside every window of ours
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0);
    EXPECT_TRUE(Only(TakeAll(), {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 1) << "the state still saw the click";
}

// The press injected for each press of the right button pairs into a double click as the right
// presses themselves would: close in their time and place, on the same window.
TEST_F(MouseTest, InjectedPressesPairIntoADoubleClickAsThePressesTheyStandFor) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    // On the screen this button spans 246 to 276 across and the one below it 163 to 193; both span
    // 251 to 276 down. The points at x = 260 and 262 hit the first, and the one at 180 hits the
    // second.
    WindowHandle next = Picture(main, 5, 146, 151, 31, 26);
    Picture(main, 6, 63, 151, 31, 26);
    const struct {
        int gapMs;  // between the two right presses
        Point second;
        std::vector<unsigned> expected;  // the injected presses as the next button gets them
    } cases[] = {
        {80, {260, 263}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {80, {262, 264}, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},  // a pixel or two away
        {kSyntheticApart, {260, 263}, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},
        {80, {180, 263}, {WM_LBUTTONDOWN}},  // the second on the stop button
    };
    for (const auto& c : cases) {
        TakeAll();
        // The first press of a case is set well apart from the last one of the case before, so the
        // two cannot pair. The case's own gap applies to the second press.
        int gap = kSyntheticApart;
        for (const Point at : {Point{260, 263}, c.second}) {
            SyntheticMouseMove(at);
            SyntheticMouseButton(VK_RBUTTON, true, gap);
            // The left press is injected while the right button is held, and its release follows
            // the right button's.
            mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0);
            SyntheticMouseButton(VK_RBUTTON, false, 30);
            mouse_event(MOUSEEVENTF_LEFTUP, 0, 0);
            gap = c.gapMs;
        }
        std::vector<unsigned> got;
        for (const Message& m : Only(TakeAll(), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) {
            // In the last case the second press goes to the other button and is left out here,
            // which leaves a single entry.
            if (m.window == next) {
                got.push_back(m.message);
            }
        }
        EXPECT_EQ(got, c.expected) << c.gapMs << " ms, at " << c.second.x << "," << c.second.y;
    }
    // After a double click the next close press begins a new pair.
    TakeAll();
    for (int i = 0; i < 3; ++i) {
        SyntheticMouseButton(VK_RBUTTON, true, i == 0 ? kSyntheticApart : 60);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0);
        SyntheticMouseButton(VK_RBUTTON, false, 30);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0);
    }
    std::vector<unsigned> got;
    // The window is not filtered this time: the pointer stays where the last case left it, so the
    // three presses share one target.
    for (const Message& m : Only(TakeAll(), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) {
        got.push_back(m.message);
    }
    EXPECT_EQ(got, (std::vector<unsigned>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(MouseTest, SystemMoveFollowsThePointerWhileTheButtonIsHeld) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    TakeAll();
    // Not held: returns at once, nothing moves.
    SyntheticMouseMove({150, 150});
    // Sending a caption press asks the system to drag the window as if by its title bar; with the
    // button up there is nothing to follow.
    SendMessage(main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    EXPECT_EQ(GetWindowRect(main), (Rect{100, 100, 340, 280}));

    SyntheticMouseButton(VK_LBUTTON, true);
    TakeAll();
    // The timers are set before the send because it does not return during the drag; they fire
    // while the move is running.
    QTimer::singleShot(20, [] { SyntheticMouseMove({190, 170}); });
    QTimer::singleShot(60, [] { SyntheticMouseMove({230, 210}); });
    QTimer::singleShot(100, [] { SyntheticMouseButton(VK_LBUTTON, false); });
    SendMessage(main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    // The pointer went from 150,150 to 230,210, which is 80 across and 60 down, and both corners
    // of the window shift by as much.
    EXPECT_EQ(GetWindowRect(main), (Rect{180, 160, 420, 340}));
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0) << "returns once the button is up";
    const auto all = TakeAll();
    EXPECT_TRUE(Only(all, {WM_LBUTTONUP, WM_MOUSEMOVE}).empty()) << "the move ate its input";
}

// A left press injected for the right button holds the move only while the right button is
// held: nothing could release the injected press while the move has the thread.
TEST_F(MouseTest, SystemMoveOnAnInjectedPressEndsWithTheRightButton) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    SyntheticMouseMove({150, 150});
    SyntheticMouseButton(VK_RBUTTON, true);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0);
    TakeAll();
    QTimer::singleShot(20, [] { SyntheticMouseMove({190, 170}); });
    QTimer::singleShot(60, [] { SyntheticMouseButton(VK_RBUTTON, false); });
    QTimer wayOut;  // ends a move that would otherwise never end
    wayOut.setSingleShot(true);
    // Releasing the injected press lets a stuck move return, so the test would fail on its checks
    // and not hang.
    QObject::connect(&wayOut, &QTimer::timeout, [] { mouse_event(MOUSEEVENTF_LEFTUP, 0, 0); });
    wayOut.start(3000);
    SendMessage(main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    // Stopped in time, or it could release the injected press, which must still be held at the
    // check below.
    wayOut.stop();
    // The pointer moved by 40,20 before the right button was released, so the window goes from
    // 100,100 to 140,120.
    EXPECT_EQ(GetWindowRect(main), (Rect{140, 120, 380, 300})) << "followed until the release";
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0) << "the injected press is the tracker's to end";
    SyntheticMouseMove({230, 210});
    EXPECT_EQ(GetWindowRect(main), (Rect{140, 120, 380, 300})) << "the move is over";
    // The injected press is released here, so it is not left held when the test ends.
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0);
}

TEST_F(MouseTest, HandCursorIsSetOnTheWindowUnderThePointer) {
    WindowHandle main = Popup(0, 100, 100, 240, 180);
    WindowHandle mascot = Picture(main, 76, 125, 38, 100, 72);
    const CursorHandle hand = LoadCursor(IDC_HAND);
    ASSERT_NE(hand, 0);
    SyntheticMouseMove({100 + 130, 100 + 40});
    // The call names no window. The pointer is at 230,140, inside the picture that starts at
    // 225,138, so the picture gets the hand and the main window keeps its arrow.
    SetCursor(hand);
    EXPECT_EQ(GetWindowCursor(mascot), IDC_HAND);
    EXPECT_EQ(GetWindowCursor(main), IDC_ARROW);
}

}  // namespace
