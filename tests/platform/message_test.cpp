/*
 * Follows posted and sent messages from the queue through window procedures and back to the caller
 * as poll results. Two recording procedures log what they get into vectors shared by the whole
 * file, and the outer one hands its messages on to the procedure it replaced, so a test can
 * compare both logs. Set-up empties the logs, and the tests that read them clear them again after
 * draining what window creation queued. Further tests cover window properties, the notification a
 * dispatch reports, and what stays queued when a window is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/window_fixture.h"

namespace {

std::vector<Message> seenInner;  // by the window's first procedure
std::vector<Message> seenOuter;  // by the procedure chained over it
// Outer forwards through this pointer, so it must hold the previous procedure before a message
// reaches Outer. SetUp does not reset it.
WindowProcedure replaced = nullptr;

LResult Inner(WindowHandle w, unsigned m, WParam wp, LParam lp) {
    seenInner.push_back({w, m, wp, lp});
    return m == WM_USER + 1 ? 41 : DefWindowProc(w, m, wp, lp);
}

LResult Outer(WindowHandle w, unsigned m, WParam wp, LParam lp) {
    seenOuter.push_back({w, m, wp, lp});
    // The extra 1 marks that the result passed through this procedure as well as the one beneath
    // it.
    return CallWindowProc(replaced, w, m, wp, lp) + (m == WM_USER + 1 ? 1 : 0);
}

class MessageTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The logs are globals and would otherwise carry entries from one test into the next.
        seenInner.clear();
        seenOuter.clear();
    }
};

TEST_F(MessageTest, EachPollTakesOneMessageInOrderAndRunsItsProcedureThen) {
    WindowHandle w = Popup(1, 10, 10, 50, 50, Inner);
    // Creating the window may queue messages of its own; they are drained before the log is
    // cleared and counting starts.
    TakeAll();
    seenInner.clear();
    for (unsigned i = 0; i < 3; ++i) {
        PostMessage(w, WM_USER + 10 + i, i, 0);
    }
    EXPECT_TRUE(seenInner.empty()) << "posting must not run the procedure";
    for (unsigned i = 0; i < 3; ++i) {
        const PollResult r = PollMessage();
        ASSERT_TRUE(r.taken);
        EXPECT_EQ(r.message.message, WM_USER + 10 + i);
        // After poll number i the log must hold i + 1 entries, so a poll that dispatched nothing
        // or two messages at once fails here.
        ASSERT_EQ(seenInner.size(), i + 1) << "one dispatch per poll";
        EXPECT_EQ(seenInner.back().wParam, i);
    }
    EXPECT_FALSE(PollMessage().taken);
}

TEST_F(MessageTest, ChainedProcedureSeesEveryMessageAndPassesItOn) {
    WindowHandle w = Popup(1, 10, 10, 50, 50, Inner);
    replaced = SetWindowProcedure(w, Outer);
    EXPECT_EQ(replaced, &Inner);
    EXPECT_EQ(GetWindowProcedure(w), &Outer);
    TakeAll();
    seenInner.clear();
    seenOuter.clear();

    // Sending runs the chain before it returns: Inner answers 41 and Outer adds 1, which gives 42.
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 7, 9), 42) << "result comes back through the chain";
    PostMessage(w, WM_USER + 2, 1, 2);
    // Position and size both change, from 10,10 and 50x50 to 30,40 and 60x70, so one move and one
    // size message are due.
    SetWindowPos(w, ZOrder::Keep, 30, 40, 60, 70, SWP_NOZORDER | SWP_NOACTIVATE);
    TakeAll();

    // Two empty logs would compare equal below, so this makes sure there is something to compare.
    ASSERT_FALSE(seenOuter.empty());
    ASSERT_EQ(seenOuter.size(), seenInner.size());
    for (std::size_t i = 0; i < seenOuter.size(); ++i) {
        EXPECT_EQ(seenOuter[i].message, seenInner[i].message);
        EXPECT_EQ(seenOuter[i].wParam, seenInner[i].wParam);
        EXPECT_EQ(seenOuter[i].lParam, seenInner[i].lParam);
    }
    EXPECT_EQ(Only(seenOuter, {WM_MOVE}).size(), 1u);
    EXPECT_EQ(Only(seenOuter, {WM_SIZE}).size(), 1u);
    EXPECT_EQ(PointFromLParam(Only(seenOuter, {WM_MOVE})[0].lParam), (Point{30, 40}));
}

TEST_F(MessageTest, PropertiesIgnoreLetterCase) {
    WindowHandle w = Popup(1, 10, 10, 50, 50);
    // These two serve only as distinct addresses; their values are never read.
    int record = 0;
    int procedure = 0;
    ASSERT_TRUE(SetProp(w, "Imginfo", &record));
    ASSERT_TRUE(SetProp(w, "OldProc", &procedure));
    // The last two names must find nothing: a lookup matches the whole name, so a prefix such as
    // "imginf" is no match.
    const struct {
        const char* name;
        void* expected;
    } cases[] = {{"imginfo", &record},    {"IMGINFO", &record}, {"oldproc", &procedure},
                 {"OLDPROC", &procedure}, {"imginf", nullptr},  {"", nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetProp(w, c.name), c.expected) << c.name;
    }
    // Setting the name in another spelling replaces the stored pointer, so a single removal below
    // is enough to leave nothing.
    SetProp(w, "IMGINFO", &procedure);
    EXPECT_EQ(GetProp(w, "Imginfo"), &procedure) << "one property under both spellings";
    EXPECT_EQ(RemoveProp(w, "imgINFO"), &procedure);
    EXPECT_EQ(GetProp(w, "imginfo"), nullptr);
}

TEST_F(MessageTest, PollSaysWhatTheDispatchProduced) {
    WindowHandle main = Popup(0, 100, 100, 200, 150);
    WindowHandle picture = Picture(main, 44, 10, 10, 20, 20);
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 100,
                                        10, 80, 80, main, 84);
    Picture(panel, 45, 0, 0, 20, 20);
    TakeAll();

    // The picture covers 110 to 129 on both screen axes, since it sits at 10,10 in a window at
    // 100,100.
    SyntheticMouseMove({115, 115});
    SyntheticMouseButton(VK_LBUTTON, true);
    SyntheticMouseButton(VK_LBUTTON, false);
    PollResult press;
    for (PollResult r = PollMessage(); r.taken; r = PollMessage()) {
        if (r.message.message == WM_LBUTTONDOWN) {
            // Keeps the result of the press for the checks below; the moves and the release must
            // report no notification.
            press = r;
        } else {
            EXPECT_EQ(r.produced.kind, NotificationKind::None) << r.message.message;
        }
    }
    ASSERT_TRUE(press.taken);
    EXPECT_EQ(press.message.window, picture);
    EXPECT_EQ(press.produced.kind, NotificationKind::Control);
    EXPECT_EQ(press.produced.id, 44);
    EXPECT_EQ(press.produced.code, CN_LEFTCLICK);

    // The container starts at screen 200,110 and its picture at the container's origin, so 205,115
    // is over that picture.
    SyntheticMouseMove({205, 115});  // the picture inside the container
    SyntheticMouseButton(VK_LBUTTON, true);
    SyntheticMouseButton(VK_LBUTTON, false);
    for (PollResult r = PollMessage(); r.taken; r = PollMessage()) {
        EXPECT_EQ(r.produced.kind, NotificationKind::None)
            << "a container keeps its controls' notifications";
    }

    // The hook answers in place of a user, with the id of the menu item added below.
    SetDialogHook([](const DialogRequest&) { return DialogAnswer{0, {}, 37}; });
    MenuHandle menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 37, "Delete Song");
    // The return value is 1 and not the chosen id; the choice itself comes out of the next poll.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_LEFTALIGN, 50, 50, main), 1);
    const PollResult chosen = PollMessage();
    EXPECT_EQ(chosen.produced.kind, NotificationKind::Menu);
    EXPECT_EQ(chosen.produced.id, 37);
    DestroyMenu(menu);

    NotifyIconData tray;
    tray.window = main;
    tray.id = 42;
    tray.flags = NIF_MESSAGE | NIF_TIP;
    tray.callbackMessage = WM_USER + 5;
    tray.tip = "Zolva Player";
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, tray));
    ASSERT_TRUE(SyntheticTrayMouse(main, 42, WM_RBUTTONUP));
    const PollResult click = PollMessage();
    EXPECT_EQ(click.produced.kind, NotificationKind::Tray);
    EXPECT_EQ(click.produced.id, 42);
    EXPECT_EQ(click.produced.code, static_cast<int>(WM_RBUTTONUP));
    Shell_NotifyIcon(NIM_DELETE, tray);
}

TEST_F(MessageTest, DrainDispatchesWhatWaitsAndDestroyDropsTheRest) {
    WindowHandle a = Popup(1, 10, 10, 50, 50, Inner);
    WindowHandle b = Popup(2, 100, 10, 50, 50, Inner);
    TakeAll();
    seenInner.clear();
    PostMessage(a, WM_USER + 3);
    PostMessage(b, WM_USER + 3);
    // The drain may dispatch more than the two posted messages, so the exact count is checked on
    // the filtered log.
    EXPECT_GE(DrainMessages(), 2);
    EXPECT_EQ(Only(seenInner, {WM_USER + 3}).size(), 2u);
    EXPECT_EQ(CountWaitingMessages(), 0);

    PostMessage(a, WM_USER + 4);
    PostMessage(b, WM_USER + 4);
    // Both messages are still queued here; destroying one window must drop its message and leave
    // the other's.
    DestroyWindow(a);
    EXPECT_FALSE(IsWindow(a));
    seenInner.clear();
    TakeAll();
    const auto left = Only(seenInner, {WM_USER + 4});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].window, b);
    // Inner would answer 41 to this message, so 0 shows that it did not run.
    EXPECT_EQ(SendMessage(a, WM_USER + 1), 0) << "a destroyed window takes nothing";
}

}  // namespace
