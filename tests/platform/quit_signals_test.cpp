#include "platform/quit_signals.h"
#include "modal_watchdog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <vector>

#include "tests/platform/window_fixture.h"

namespace {

class QuitSignalTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = Popup(1, 10, 10, 50, 50);
        Message m;
        while (PeekMessage(m)) {
        }
    }
    void TearDown() override {
        // Forgets a request a failed case left behind, and catches afresh as the start does.
        ReleaseQuitSignals();
        CatchQuitSignals();
        WindowTest::TearDown();
    }
    // The messages PeekMessage hands out now, in order.
    static std::vector<Message> Peeked() {
        std::vector<Message> out;
        for (Message m; PeekMessage(m);) {
            out.push_back(m);
        }
        return out;
    }
    static bool IsCloseOf(const Message& m, WindowHandle window) {
        return m.window == window && m.message == WM_CLOSE;
    }
    static int Closes(const std::vector<Message>& messages) {
        return static_cast<int>(
            std::count_if(messages.begin(), messages.end(),
                          [](const Message& m) { return m.message == WM_CLOSE; }));
    }
    WindowHandle main = nullptr;
};

TEST_F(QuitSignalTest, EachSignalIsOneCloseOfTheNamedWindowBeforeAnythingWaiting) {
    SetQuitSignalWindow(main);
    for (int number : {SIGTERM, SIGINT}) {
        PostMessage(main, WM_USER + 1, 0, 0);
        std::raise(number);
        const std::vector<Message> taken = Peeked();
        ASSERT_EQ(taken.size(), 2u) << number;
        EXPECT_TRUE(IsCloseOf(taken[0], main)) << number;
        EXPECT_EQ(taken[1].message, WM_USER + 1) << number;
    }
}

TEST_F(QuitSignalTest, ARequestWaitsForALiveWindowToClose) {
    std::raise(SIGTERM);
    EXPECT_EQ(Closes(Peeked()), 0) << "no window named yet";
    WindowHandle gone = Popup(2, 70, 10, 50, 50);
    SetQuitSignalWindow(gone);
    DestroyWindow(gone);
    EXPECT_EQ(Closes(Peeked()), 0) << "the named window is gone";
    SetQuitSignalWindow(main);
    const std::vector<Message> taken = Peeked();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(IsCloseOf(taken[0], main));
}

// The program does not get to its poll (stuck, or stopped): a second signal ends it at once, by
// that signal. Once let go, the signals end the process as they did before.
TEST_F(QuitSignalTest, ASecondSignalBeforeTheFirstWasTakenEndsTheProcess) {
    SetQuitSignalWindow(main);
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            std::raise(SIGINT);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(
        {
            ReleaseQuitSignals();
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    // Taken, the first no longer counts: the next signal is one more close.
    std::raise(SIGTERM);
    ASSERT_EQ(Peeked().size(), 1u);
    std::raise(SIGINT);
    const std::vector<Message> taken = Peeked();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(IsCloseOf(taken[0], main));
}

// A menu or box open in its own loop is closed with no choice made, and so is one opened while
// the request waits, so that the program gets back to its poll.
TEST_F(QuitSignalTest, OpenMenusAndBoxesCloseWithNoChoice) {
    SetQuitSignalWindow(main);
    struct Case {
        const char* name;
        bool raisedBefore;
        int (*open)(WindowHandle owner);
        int unchosen;
    } cases[] = {
        {"a yes/no box", false,
         [](WindowHandle owner) {
             return MessageBox(owner, "Replace?", "Zolva Player", MB_YESNO | MB_ICONQUESTION);
         },
         IDNO},
        {"a popup menu", false,
         [](WindowHandle owner) {
             MenuHandle menu = CreatePopupMenu();
             AppendMenu(menu, MF_STRING, 7, "Seven");
             const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, owner);
             DestroyMenu(menu);
             return chosen;
         },
         0},
        {"a box opened while the request waits", true,
         [](WindowHandle owner) { return MessageBox(owner, "Not saved.", nullptr, MB_OK); }, IDOK},
    };
    // Should a menu or box stay open, the case fails instead of waiting for the test's time limit.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool stuck = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&stuck] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    for (const Case& c : cases) {
        watchdog.start(10000);
        if (c.raisedBefore) {
            std::raise(SIGINT);
        } else {
            QTimer::singleShot(200, [] { std::raise(SIGTERM); });
        }
        EXPECT_EQ(c.open(main), c.unchosen) << c.name;
        ASSERT_FALSE(stuck) << c.name << " stayed open";
        const std::vector<Message> taken = Peeked();
        ASSERT_FALSE(taken.empty()) << c.name;
        EXPECT_TRUE(IsCloseOf(taken[0], main)) << c.name;
    }
}

// A request to end that waits in a queue of its own (the media controls' Quit) closes menus and
// boxes as a signal does until it is taken, and is no close of the window itself; once taken, a
// box waits for its answer again.
TEST_F(QuitSignalTest, ARequestWaitingElsewhereClosesBoxesUntilTaken) {
    SetQuitSignalWindow(main);
    static bool waiting = false;
    waiting = true;
    platform_internal::CloseModalsWhile([] { return waiting; });
    const ModalWatchdog watchdog;
    EXPECT_EQ(MessageBox(main, "Replace?", "Zolva Player", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_FALSE(watchdog.Fired()) << "the box opened while the request waits stayed open";
    EXPECT_EQ(Closes(Peeked()), 0);

    waiting = false;
    bool stillOpen = false;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&stillOpen] {
        stillOpen = QApplication::activeModalWidget() != nullptr;
        if (stillOpen) {
            QApplication::activeModalWidget()->close();
        }
    });
    look.start(300);
    MessageBox(main, "Not saved.", nullptr, MB_OK);
    EXPECT_TRUE(stillOpen) << "taken, the request closes nothing more";
}

}  // namespace
