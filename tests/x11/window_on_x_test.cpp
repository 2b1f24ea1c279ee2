// Frameless windows on a real X server: where they land, what the screen shows, real input.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <string>

#include "platform/platform.h"
#include "platform/window_record.h"

namespace {

BitmapHandle Solid(int w, int h, Pixel p) {
    auto image = std::make_shared<Bitmap>();
    image->width = w;
    image->height = h;
    image->pixels.assign(static_cast<std::size_t>(w * h), p);
    return image;
}

// Polls until the condition holds, letting the server and Qt catch up between reads (and, unless
// the condition takes the messages itself, dispatching them); false when it still does not hold
// after the deadline.
template <class Condition>
bool Eventually(Condition condition, int deadlineMs = 5000, bool dispatch = true) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QGuiApplication::sync();
        if (dispatch) {
            DrainMessages();
        }
        if (condition()) {
            return true;
        }
        if (waited.elapsed() > deadlineMs) {
            return false;
        }
        QThread::msleep(5);
    }
}

QImage Screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

Pixel At(const QImage& image, int x, int y) {
    return 0xFF000000u | image.pixel(x, y);
}

// The window's place as the X server has it, read by another X client.
Point ServerPosition(WindowHandle window) {
    QProcess xdotool;
    xdotool.start("xdotool",
                  {"getwindowgeometry", "--shell", QString::number(window->widget->winId())});
    xdotool.waitForFinished(5000);
    Point p{-1, -1};
    for (const QByteArray& line : xdotool.readAllStandardOutput().split('\n')) {
        if (line.startsWith("X=")) {
            p.x = line.mid(2).toInt();
        } else if (line.startsWith("Y=")) {
            p.y = line.mid(2).toInt();
        }
    }
    return p;
}

WindowHandle Window(int id, Rect r, Pixel colour, unsigned exStyle) {
    WindowHandle w = CreateWindowEx(exStyle, WindowClass::Popup, "x", WS_POPUP, r.left, r.top,
                                    RectWidth(r), RectHeight(r), nullptr, id);
    SetClassBackgroundPattern(w, Solid(10, 10, colour));
    return w;
}

TEST(WindowsOnX, FramelessWindowsLandWhereAskedAndMoveInSteps) {
    WindowHandle main = Window(0, {280, 210, 520, 390}, Rgb(200, 40, 40), 0);
    WindowHandle panel = Window(77, {520, 226, 700, 390}, Rgb(40, 200, 40), WS_EX_TOOLWINDOW);
    ShowWindow(main, SW_SHOWNORMAL);
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Eventually([&] { return ServerPosition(main) == Point{280, 210}; }));
    EXPECT_TRUE(Eventually([&] { return ServerPosition(panel) == Point{520, 226}; }));
    const struct {
        int x, y;
        Pixel expected;
    } pixels[] = {{280, 210, Rgb(200, 40, 40)}, {519, 389, Rgb(200, 40, 40)},
                  {520, 226, Rgb(40, 200, 40)}, {699, 389, Rgb(40, 200, 40)},
                  {279, 210, Rgb(0, 0, 0)},     {520, 225, Rgb(0, 0, 0)},
                  {700, 300, Rgb(0, 0, 0)}};
    QImage shot;
    Eventually([&] {
        shot = Screenshot();
        return At(shot, 280, 210) == Rgb(200, 40, 40) && At(shot, 699, 389) == Rgb(40, 200, 40);
    });
    for (const auto& p : pixels) {
        EXPECT_EQ(At(shot, p.x, p.y), p.expected) << p.x << "," << p.y;
    }

    // The panel slides out from behind the main window in 2-pixel steps, 1 ms apart.
    SetWindowPos(main, ZOrder::Topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (int s = 180; s >= 0; s -= 2) {
        SetWindowPos(panel, ZOrder::Keep, 520 - s, 226, 180, 164, SWP_NOZORDER | SWP_NOACTIVATE);
        DrainMessages();
        QThread::msleep(1);
    }
    EXPECT_TRUE(Eventually([&] { return ServerPosition(panel) == Point{520, 226}; }));
    EXPECT_EQ(GetWindowRect(panel), (Rect{520, 226, 700, 390}));
    Eventually([&] {
        shot = Screenshot();
        return At(shot, 521, 300) == Rgb(40, 200, 40);
    });
    EXPECT_EQ(At(shot, 519, 300), Rgb(200, 40, 40)) << "the main window stays on top";
    EXPECT_EQ(At(shot, 521, 300), Rgb(40, 200, 40));
    EXPECT_EQ(At(shot, 340, 300), Rgb(200, 40, 40));

    DestroyWindow(panel);
    DestroyWindow(main);
}

// A picture that changes many times a second (a meter, the time) reaches the screen at every
// change, beside a picture that does not; and the screen keeps the latest pixels when another
// window covers the place and goes away, which the X server answers by asking the program to
// show that place again.
TEST(WindowsOnX, PicturesChangedAtTheTicksRateReachTheScreenAndComeBackAfterBeingCovered) {
    WindowHandle main = Window(0, {300, 100, 540, 280}, Rgb(30, 30, 160), 0);
    const auto picture = [&](int id, int x, int y) {
        return CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y,
                              40, 20, main, id);
    };
    WindowHandle changing = picture(51, 20, 30);
    WindowHandle still = picture(52, 100, 30);
    Static_SetImage(still, Solid(40, 20, Rgb(250, 250, 250)));
    ShowWindow(main, SW_SHOWNORMAL);
    QImage shot;
    const auto shows = [&](int x, int y, Pixel colour) {
        return Eventually([&] {
            shot = Screenshot();
            return At(shot, x, y) == colour;
        });
    };
    ASSERT_TRUE(shows(300 + 110, 100 + 40, Rgb(250, 250, 250)));
    for (int step = 0; step < 40; ++step) {
        const Pixel colour = Rgb(step * 6, 255 - step * 6, step % 2 == 0 ? 0 : 90);
        Static_SetImage(changing, Solid(40, 20, colour));
        DrainMessages();
        ASSERT_TRUE(shows(300 + 20 + 39, 100 + 30 + 19, colour)) << "change " << step;
        EXPECT_EQ(At(shot, 300 + 20, 100 + 30), colour) << "change " << step;
        EXPECT_EQ(At(shot, 300 + 19, 100 + 30), Rgb(30, 30, 160)) << "change " << step;
        EXPECT_EQ(At(shot, 300 + 110, 100 + 40), Rgb(250, 250, 250)) << "change " << step;
        QThread::msleep(5);
    }
    const Pixel last = Rgb(39 * 6, 255 - 39 * 6, 90);

    WindowHandle cover = Window(1, {310, 110, 450, 170}, Rgb(200, 40, 40), 0);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(shows(300 + 30, 100 + 35, Rgb(200, 40, 40)));
    DestroyWindow(cover);
    EXPECT_TRUE(shows(300 + 30, 100 + 35, last)) << "the latest picture, shown again";
    EXPECT_EQ(At(shot, 300 + 110, 100 + 40), Rgb(250, 250, 250));
    EXPECT_EQ(At(shot, 300 + 15, 100 + 15), Rgb(30, 30, 160));
    DestroyWindow(main);
}

// One property of the window as another X client reads it.
QString XProperty(WindowHandle window, const char* name) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window->widget->winId()), name});
    xprop.waitForFinished(5000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

QString NetWmState(WindowHandle window) {
    return XProperty(window, "_NET_WM_STATE");
}

// Ordinary windows with no taskbar entry: a utility window, or one transient for the program,
// is hidden by KWin while another program is active and misplaced by weston.
TEST(WindowsOnX, ToolWindowsAskForNoTaskbarEntryAndStayOrdinaryWindows) {
    WindowHandle main = Window(0, {100, 100, 340, 280}, Rgb(20, 20, 120), 0);
    WindowHandle panel = Window(77, {340, 116, 520, 280}, Rgb(40, 200, 40), 0);
    SetWindowExStyle(panel, WS_EX_TOOLWINDOW);  // as the panels are made: right after creation
    ShowWindow(main, SW_SHOWNORMAL);
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Eventually([&] {
        return NetWmState(panel).contains("_NET_WM_STATE_SKIP_TASKBAR");
    })) << NetWmState(panel).toStdString();
    EXPECT_TRUE(NetWmState(panel).contains("_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_FALSE(NetWmState(main).contains("_NET_WM_STATE_SKIP_TASKBAR"));
    for (const WindowHandle window : {main, panel}) {
        const QString type = XProperty(window, "_NET_WM_WINDOW_TYPE");
        EXPECT_TRUE(type.contains("_NET_WM_WINDOW_TYPE_NORMAL") && !type.contains("UTILITY"))
            << type.toStdString();
        EXPECT_FALSE(XProperty(window, "WM_TRANSIENT_FOR").contains("window id"));
    }
    // Topmost on a shown window keeps the window and what it asked for (the above state itself
    // is the window manager's to set; bare Xvfb has none).
    const WId before = panel->widget->winId();
    SetWindowPos(panel, ZOrder::Topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    QGuiApplication::sync();
    DrainMessages();
    EXPECT_EQ(panel->widget->winId(), before) << "the same native window";
    EXPECT_TRUE(NetWmState(panel).contains("_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(IsWindowVisible(panel));
    DestroyWindow(panel);
    DestroyWindow(main);
}

TEST(WindowsOnX, RealClicksBecomeOneMessageEach) {
    WindowHandle main = Window(0, {100, 100, 340, 280}, Rgb(20, 20, 120), 0);
    WindowHandle button = CreateWindowEx(
        0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 94, 149, 52, 28, main, 44);
    Static_SetImage(button, Solid(52, 28, Rgb(250, 250, 0)));
    ShowWindow(main, SW_SHOWNORMAL);
    QProcess::execute("xdotool", {"mousemove", "210", "260"});
    ASSERT_TRUE(Eventually([] { return GetCursorPos() == Point{210, 260}; }));
    QProcess::execute("xdotool", {"click", "1"});
    // Every message of the click, up to its release, then whatever it left waiting.
    int presses = 0;
    int controlEvents = 0;
    bool released = false;
    const auto take = [&](const PollResult& r) {
        if (r.taken && r.message.message == WM_LBUTTONDOWN) {
            ++presses;
            EXPECT_EQ(r.message.window, button);
            EXPECT_EQ(PointFromLParam(r.message.lParam), (Point{16, 11}));
        }
        if (r.produced.kind == NotificationKind::Control && r.produced.id == 44) {
            ++controlEvents;
            EXPECT_EQ(r.produced.code, CN_LEFTCLICK);
        }
        released = released || (r.taken && r.message.message == WM_LBUTTONUP);
    };
    EXPECT_TRUE(Eventually(
        [&] {
            for (PollResult r = PollMessage(); r.taken; r = PollMessage()) {
                take(r);
            }
            return released;
        },
        5000, false));
    QGuiApplication::sync();
    for (PollResult r = PollMessage(); r.taken; r = PollMessage()) {
        take(r);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(controlEvents, 1);
    EXPECT_EQ(GetCursorPos(), (Point{210, 260}));
    DestroyWindow(main);
}

bool mouseLeft = false;

LResult NoteLeave(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    mouseLeft = mouseLeft || message == WM_MOUSELEAVE;
    return DefWindowProc(window, message, wParam, lParam);
}

// The cursor read comes from input events while the pointer is over our windows; a jump straight
// out (X reports no motion outside, only the leave) must not leave the last point inside behind:
// the leave asks the server where the pointer went, and a window that asked to hear of the
// pointer leaving hears of it then (nothing else would tell it later).
TEST(WindowsOnX, TheCursorReadFollowsThePointerInAndOut) {
    WindowHandle main = CreateWindowEx(0, WindowClass::Popup, "x", WS_POPUP, 100, 100, 240, 180,
                                       nullptr, 0, NoteLeave);
    SetClassBackgroundPattern(main, Solid(10, 10, Rgb(20, 120, 20)));
    ShowWindow(main, SW_SHOWNORMAL);
    QProcess::execute("xdotool", {"mousemove", "200", "200"});
    ASSERT_TRUE(Eventually([] { return GetCursorPos() == Point{200, 200}; }));
    EXPECT_EQ(WindowFromPoint(GetCursorPos()), main);

    mouseLeft = false;
    TrackMouseEvent(TME_LEAVE, main);
    QProcess::execute("xdotool", {"mousemove", "600", "500"});
    EXPECT_TRUE(Eventually([] { return mouseLeft; })) << "the jump out was seen as a leave";
    EXPECT_EQ(GetCursorPos(), (Point{600, 500}));
    EXPECT_EQ(WindowFromPoint(GetCursorPos()), nullptr);

    // Moves outside our windows send us nothing; the read catches up (it asks the server again
    // at least once a second).
    QProcess::execute("xdotool", {"mousemove", "650", "520"});
    EXPECT_TRUE(Eventually([] { return GetCursorPos() == Point{650, 520}; }));

    // Back in at one jump: the enter tells where.
    QProcess::execute("xdotool", {"mousemove", "120", "110"});
    EXPECT_TRUE(Eventually([] { return GetCursorPos() == Point{120, 110}; }));
    EXPECT_EQ(WindowFromPoint(GetCursorPos()), main);
    DestroyWindow(main);
}

}  // namespace
