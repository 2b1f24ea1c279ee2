// Frameless windows on a real X server: where they land, what the screen shows, real input.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStyleHints>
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

// Lets the server and Qt catch up with what we asked.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QGuiApplication::sync();
        DrainMessages();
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
    Settle();
    EXPECT_EQ(ServerPosition(main), (Point{280, 210}));
    EXPECT_EQ(ServerPosition(panel), (Point{520, 226}));
    QImage shot = Screenshot();
    const struct {
        int x, y;
        Pixel expected;
    } pixels[] = {{280, 210, Rgb(200, 40, 40)}, {519, 389, Rgb(200, 40, 40)},
                  {520, 226, Rgb(40, 200, 40)}, {699, 389, Rgb(40, 200, 40)},
                  {279, 210, Rgb(0, 0, 0)},     {520, 225, Rgb(0, 0, 0)},
                  {700, 300, Rgb(0, 0, 0)}};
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
    Settle();
    EXPECT_EQ(ServerPosition(panel), (Point{520, 226}));
    EXPECT_EQ(GetWindowRect(panel), (Rect{520, 226, 700, 390}));
    shot = Screenshot();
    EXPECT_EQ(At(shot, 519, 300), Rgb(200, 40, 40)) << "the main window stays on top";
    EXPECT_EQ(At(shot, 521, 300), Rgb(40, 200, 40));
    EXPECT_EQ(At(shot, 340, 300), Rgb(200, 40, 40));

    DestroyWindow(panel);
    DestroyWindow(main);
}

// The window's _NET_WM_STATE as another X client reads it.
QString NetWmState(WindowHandle window) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window->widget->winId()), "_NET_WM_STATE"});
    xprop.waitForFinished(5000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

TEST(WindowsOnX, ToolWindowsAskForNoTaskbarEntry) {
    WindowHandle main = Window(0, {100, 100, 340, 280}, Rgb(20, 20, 120), 0);
    WindowHandle panel = Window(77, {340, 116, 520, 280}, Rgb(40, 200, 40), 0);
    SetWindowExStyle(panel, WS_EX_TOOLWINDOW);  // as the panels are made: right after creation
    ShowWindow(main, SW_SHOWNORMAL);
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    Settle();
    EXPECT_TRUE(NetWmState(panel).contains("_NET_WM_STATE_SKIP_TASKBAR"))
        << NetWmState(panel).toStdString();
    EXPECT_FALSE(NetWmState(main).contains("_NET_WM_STATE_SKIP_TASKBAR"));
    // Topmost on a shown window keeps the window and what it asked for (the above state itself
    // is the window manager's to set; bare Xvfb has none).
    const WId before = panel->widget->winId();
    SetWindowPos(panel, ZOrder::Topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Settle();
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
    Settle();
    Message m;
    while (PeekMessage(m)) {
    }
    QProcess::execute("xdotool", {"mousemove", "210", "260", "click", "1"});
    Settle();
    // Settle dispatched everything; ask again with a fresh click (too late to make a double
    // click of the two) and poll ourselves.
    QThread::msleep(static_cast<unsigned long>(
        QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200));
    QProcess::execute("xdotool", {"click", "1"});
    for (int i = 0; i < 20; ++i) {
        QGuiApplication::sync();
        QThread::msleep(5);
    }
    int presses = 0;
    int controlEvents = 0;
    for (int i = 0; i < 200; ++i) {
        const PollResult r = PollMessage();
        if (r.taken && r.message.message == WM_LBUTTONDOWN) {
            ++presses;
            EXPECT_EQ(r.message.window, button);
            EXPECT_EQ(PointFromLParam(r.message.lParam), (Point{16, 11}));
        }
        if (r.produced.kind == NotificationKind::Control && r.produced.id == 44) {
            ++controlEvents;
            EXPECT_EQ(r.produced.code, CN_LEFTCLICK);
        }
        QThread::msleep(2);
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(controlEvents, 1);
    EXPECT_EQ(GetCursorPos(), (Point{210, 260}));
    DestroyWindow(main);
}

// The cursor read comes from input events while the pointer is over our windows; a jump straight
// out (X reports no motion outside, only the leave) must not leave the last point inside behind.
TEST(WindowsOnX, TheCursorReadFollowsThePointerInAndOut) {
    WindowHandle main = Window(0, {100, 100, 340, 280}, Rgb(20, 120, 20), 0);
    ShowWindow(main, SW_SHOWNORMAL);
    Settle();
    QProcess::execute("xdotool", {"mousemove", "200", "200"});
    Settle();
    EXPECT_EQ(GetCursorPos(), (Point{200, 200}));
    EXPECT_EQ(WindowFromPoint(GetCursorPos()), main);

    QProcess::execute("xdotool", {"mousemove", "600", "500"});
    Settle();
    EXPECT_EQ(GetCursorPos(), (Point{600, 500}));
    EXPECT_EQ(WindowFromPoint(GetCursorPos()), nullptr);

    // Moves outside our windows send us nothing; the read catches up within a quarter second.
    QProcess::execute("xdotool", {"mousemove", "650", "520"});
    QThread::msleep(300);
    EXPECT_EQ(GetCursorPos(), (Point{650, 520}));

    // Back in at one jump: the enter tells where.
    QProcess::execute("xdotool", {"mousemove", "120", "110"});
    Settle();
    EXPECT_EQ(GetCursorPos(), (Point{120, 110}));
    EXPECT_EQ(WindowFromPoint(GetCursorPos()), main);
    DestroyWindow(main);
}

}  // namespace
