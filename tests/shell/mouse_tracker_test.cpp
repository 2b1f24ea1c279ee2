/*
 * Checks the mouse tracker poll by poll against a scripted desktop, with no real mouse involved. A
 * test changes the global desk through MoveTo, Button or its fields, then calls Poll, which hands
 * kFakeInput to PollMouseTracker. The tracker's queries are answered from desk, and the clicks it
 * injects are written back there, so a later poll can see them as button state. Each Poll yields
 * one result, so the number and order of polls between two changes are part of what a test states.
 * Both desk and tracker must be fresh for each scenario.
 */
#include "shell/mouse_tracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/mouse.h"

namespace {

// A scripted desktop: two windows side by side, two buttons with the "pressed since" latch,
// and a record of every injected press and release.
WindowHandle Fake(std::uintptr_t n) {
    // Gives distinct non-null handles, such as 16 for Fake(1) and 32 for Fake(2). The tests only
    // compare them, so no window needs to exist behind them.
    return reinterpret_cast<WindowHandle>(n * 16);
}
const WindowHandle kMain = Fake(1);
const WindowHandle kA = Fake(2);  // x 0-99
const WindowHandle kB = Fake(3);  // x 100-199

struct Desktop {
    WindowHandle active = kMain;
    Point cursor;
    // Indexed directly by virtual key, with VK_LBUTTON as 1 and VK_RBUTTON as 2, hence three
    // entries. Another key would run past the arrays.
    bool down[3] = {};
    bool latch[3] = {};
    int swapped = 0;
    std::vector<unsigned> injected;
    int cursorReads = 0;
};
Desktop desk;

void Button(int key, bool isDown) {
    // The latch is set only when the button goes from up to down, so it must be worked out before
    // down is overwritten. A release leaves it set until the next read.
    desk.latch[key] = desk.latch[key] || (isDown && !desk.down[key]);
    desk.down[key] = isDown;
}

const MouseInput kFakeInput{
    [] { return desk.active; },
    [] {
        ++desk.cursorReads;
        return desk.cursor;
    },
    [](Point p) -> WindowHandle {
        if (p.x >= 0 && p.x < 100) {
            return kA;
        }
        return p.x >= 100 && p.x < 200 ? kB : nullptr;
    },
    [](int key) -> short {
        // Mirrors GetAsyncKeyState: the high bit means down now, the low bit pressed since the
        // last read. A new press reads 0x8001, then 0x8000 while held; a press already released
        // reads 0x0001 once.
        short state = static_cast<short>((desk.down[key] ? 0x8000 : 0) | (desk.latch[key] ? 1 : 0));
        desk.latch[key] = false;
        return state;
    },
    [](int index) { return index == SM_SWAPBUTTON ? desk.swapped : 0; },
    [](unsigned flags) {
        // Any flag other than MOUSEEVENTF_LEFTDOWN counts as a left release below.
        desk.injected.push_back(flags);
        // Injected input reaches the button state like real input.
        Button(VK_LBUTTON, flags == MOUSEEVENTF_LEFTDOWN);
    },
};

class MouseTrackerTest : public ::testing::Test {
  protected:
    // Resets the desktop but not the tracker. Tests that loop over cases call this themselves and
    // must also assign a new MouseTracker.
    void SetUp() override { desk = Desktop{}; }
    TrackerResult Poll() { return PollMouseTracker(tracker, kMain, kFakeInput); }
    void MoveTo(int x) { desk.cursor = {x, 5}; }
    MouseTracker tracker;
};

TEST_F(MouseTrackerTest, MovingFromOneWindowToAnotherGivesLeaveThenEnterThenNothing) {
    MoveTo(10);
    Poll();
    Poll();  // settled over A: A entered
    // Crossing from x 10 to x 150 takes two polls to report: the first names the window left, the
    // second the one entered.
    MoveTo(150);
    EXPECT_EQ(Poll(), TrackerResult::Leave);
    EXPECT_EQ(TrackerHoverWindow(tracker), kA);
    EXPECT_EQ(Poll(), TrackerResult::Enter);
    EXPECT_EQ(TrackerHoverWindow(tracker), kB);
    for (int i = 0; i < 3; ++i) {
        Poll();
        EXPECT_EQ(TrackerHoverWindow(tracker), nullptr) << "poll " << i;
    }
}

TEST_F(MouseTrackerTest, PressAndReleaseGiveTheWindowsOfPressAndClick) {
    struct Case {
        int releaseX;
        bool clicked;
        WindowHandle released;
    };
    // Both cases press at x 20, over kA. Releasing at 50 is still over kA and makes a click;
    // releasing at 150 is over kB, so there is no click and no released window.
    for (const Case& c : {Case{50, true, kA}, Case{150, false, nullptr}}) {
        SetUp();
        tracker = MouseTracker{};
        MoveTo(20);
        Poll();
        Button(VK_LBUTTON, true);
        EXPECT_EQ(Poll(), TrackerResult::PrimaryPress);
        EXPECT_EQ(TrackerPressedWindow(tracker), kA);
        EXPECT_EQ(TrackerPressedWindow(tracker), nullptr) << "the first getter consumes";
        EXPECT_EQ(Poll(), TrackerResult::Nothing) << "held: no second press";
        MoveTo(c.releaseX);
        Button(VK_LBUTTON, false);
        const TrackerResult result = Poll();
        EXPECT_EQ(result == TrackerResult::PrimaryClick, c.clicked) << "release at " << c.releaseX;
        EXPECT_EQ(TrackerReleasedWindow(tracker), c.released);
        EXPECT_EQ(tracker.held, HeldButton::None);
    }
}

TEST_F(MouseTrackerTest, AClickShorterThanATickIsSeenThroughTheLatch) {
    MoveTo(20);
    Poll();
    Button(VK_LBUTTON, true);
    Button(VK_LBUTTON, false);
    // The button is already up here and reads 0x0001, so the latch alone yields the press. The
    // next poll finds it up and completes the click.
    EXPECT_EQ(Poll(), TrackerResult::PrimaryPress);
    EXPECT_EQ(Poll(), TrackerResult::PrimaryClick);
    EXPECT_EQ(TrackerReleasedWindow(tracker), kA);
}

TEST_F(MouseTrackerTest, AnInactiveWindowSeesNoButtonsAndInjectsNothing) {
    MoveTo(20);
    Poll();
    Poll();
    desk.active = nullptr;
    int readsBefore = desk.cursorReads;
    MoveTo(150);
    for (int key : {VK_LBUTTON, VK_RBUTTON}) {
        Button(key, true);
        const TrackerResult result = Poll();
        // Only press results are ruled out, so a hover result would still pass.
        EXPECT_NE(result, TrackerResult::PrimaryPress);
        EXPECT_NE(result, TrackerResult::SecondaryPress);
        Button(key, false);
        Poll();
    }
    EXPECT_TRUE(desk.injected.empty());
    EXPECT_EQ(desk.cursorReads, readsBefore) << "the cursor is not read for an inactive window";
    // The desktop's cursor is at x 150 by now, while the tracker still holds x 20 from its last
    // active poll.
    EXPECT_EQ(tracker.point, (Point{20, 5})) << "the hover check keeps the last point";
}

// A click made on another window is not taken, once the watched window is active again, for a
// click just made there (a right click on the list would come back as an injected left click).
TEST_F(MouseTrackerTest, APressMadeWhileInactiveIsNotReportedOnceActive) {
    for (int key : {VK_LBUTTON, VK_RBUTTON}) {
        SetUp();
        tracker = MouseTracker{};
        MoveTo(20);
        Poll();
        desk.active = kA;
        Button(key, true);
        Poll();
        Button(key, false);
        Poll();
        desk.active = kMain;
        // Several polls are made because a latched press could also turn up later than the first
        // one after activation.
        for (int i = 0; i < 3; ++i) {
            const TrackerResult result = Poll();
            EXPECT_NE(result, TrackerResult::PrimaryPress) << "key " << key;
            EXPECT_NE(result, TrackerResult::SecondaryPress) << "key " << key;
        }
        EXPECT_TRUE(desk.injected.empty()) << "key " << key;
        // A press made now is reported at once.
        Button(key, true);
        EXPECT_EQ(Poll(),
                  key == VK_LBUTTON ? TrackerResult::PrimaryPress : TrackerResult::SecondaryPress);
    }
}

// The left press injected for a right press is released with the right button even when the
// window stopped being active in between; the release is not reported.
TEST_F(MouseTrackerTest, TheInjectedLeftPressIsReleasedWhenTheWindowIsNoLongerActive) {
    MoveTo(20);
    Poll();
    Button(VK_RBUTTON, true);
    EXPECT_EQ(Poll(), TrackerResult::SecondaryPress);
    desk.active = kA;
    EXPECT_EQ(Poll(), TrackerResult::Nothing);
    EXPECT_EQ(desk.injected, std::vector<unsigned>{MOUSEEVENTF_LEFTDOWN}) << "right still held";
    Button(VK_RBUTTON, false);
    EXPECT_EQ(Poll(), TrackerResult::Nothing);
    EXPECT_EQ(desk.injected, (std::vector<unsigned>{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}));
    // The fake applies injected flags to the left button, so this shows that the injected press
    // does not leave it stuck down.
    EXPECT_FALSE(desk.down[VK_LBUTTON]);
    EXPECT_EQ(tracker.held, HeldButton::None);
}

TEST_F(MouseTrackerTest, ARightClickInjectsALeftClickThatIsNotReportedAgain) {
    MoveTo(30);
    Poll();
    Button(VK_RBUTTON, true);
    EXPECT_EQ(Poll(), TrackerResult::SecondaryPress);
    EXPECT_EQ(TrackerPressedWindow(tracker), kA);
    EXPECT_EQ(desk.injected, std::vector<unsigned>{MOUSEEVENTF_LEFTDOWN});
    EXPECT_EQ(Poll(), TrackerResult::Nothing)
        << "the injected left press is not watched while held";
    Button(VK_RBUTTON, false);
    EXPECT_EQ(Poll(), TrackerResult::SecondaryClick);
    EXPECT_EQ(TrackerReleasedWindow(tracker), kA);
    EXPECT_EQ(desk.injected, (std::vector<unsigned>{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}));
    // The latched injected press is read by the next poll and dropped, as is its release.
    for (int i = 0; i < 2; ++i) {
        const TrackerResult result = Poll();
        EXPECT_NE(result, TrackerResult::PrimaryPress) << "poll " << i;
        EXPECT_NE(result, TrackerResult::PrimaryClick) << "poll " << i;
    }
    EXPECT_EQ(tracker.suppress, 0);
    EXPECT_EQ(tracker.held, HeldButton::None);
}

TEST_F(MouseTrackerTest, TheButtonPressedFirstIsWatchedAndTheOtherCountsAfterItsRelease) {
    MoveTo(30);
    Poll();
    Button(VK_LBUTTON, true);
    EXPECT_EQ(Poll(), TrackerResult::PrimaryPress);
    Button(VK_RBUTTON, true);
    // A second button pressed while the first is held gives no result and starts no injection.
    EXPECT_EQ(Poll(), TrackerResult::Nothing);
    EXPECT_TRUE(desk.injected.empty());
    Button(VK_LBUTTON, false);
    EXPECT_EQ(Poll(), TrackerResult::PrimaryClick);
    EXPECT_EQ(Poll(), TrackerResult::SecondaryPress) << "the right button, still down, now counts";
    EXPECT_EQ(tracker.held, HeldButton::Secondary);
}

TEST_F(MouseTrackerTest, SwappedButtonsMakeTheRightButtonPrimary) {
    desk.swapped = 1;
    MoveTo(30);
    Poll();
    EXPECT_EQ(tracker.primaryKey, VK_RBUTTON);
    Button(VK_RBUTTON, true);
    EXPECT_EQ(Poll(), TrackerResult::PrimaryPress);
    // The swap setting changes between press and release, yet the right button must still finish
    // its click as primary.
    desk.swapped = 0;  // read once, at the first poll
    Button(VK_RBUTTON, false);
    EXPECT_EQ(Poll(), TrackerResult::PrimaryClick);
    Button(VK_LBUTTON, true);
    EXPECT_EQ(Poll(), TrackerResult::SecondaryPress);
    EXPECT_EQ(desk.injected, std::vector<unsigned>{MOUSEEVENTF_LEFTDOWN});
}

}  // namespace
