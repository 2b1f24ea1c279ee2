// Start and end of the platform: the application object and everything held for the program.

#include "platform/application.h"

#include <QApplication>

#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/quit_signals.h"
#include "platform/window.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

std::unique_ptr<QApplication>& App() {
    static std::unique_ptr<QApplication> app;
    return app;
}

// The X connection while the platform runs (nullptr on other platforms and once stopped), read
// by the exit check on whichever thread called exit.
std::atomic<xcb_connection_t*> xConnection{nullptr};
std::atomic<void (*)()> lostDisplayAction{nullptr};
std::thread::id programThread;

void EndIfTheDisplayWentAway() {
    xcb_connection_t* connection = xConnection.exchange(nullptr);
    if (connection == nullptr || xcb_connection_has_error(connection) == 0) {
        return;
    }
    void (*action)() = lostDisplayAction.exchange(nullptr);
    // The program's thread is inside Qt's event processing, never half way through its own
    // work, so the action may use what the program made. Another thread's exit may come in the
    // middle of that work: then the process ends without it.
    if (action != nullptr && std::this_thread::get_id() == programThread) {
        action();
    }
    std::fflush(nullptr);
    _exit(kLostDisplayStatus);
}

// Before the static objects made so far, the application object among them, are destroyed.
void CheckAtExit() {
    std::atexit(EndIfTheDisplayWentAway);
}

}  // namespace

void SetLostDisplayAction(void (*action)()) {
    lostDisplayAction.store(action);
    if (action != nullptr) {
        CheckAtExit();
    }
}

std::string ChooseQtPlatform(const char* qtPlatform, const char* sessionType,
                             const char* waylandDisplay) {
    if (qtPlatform != nullptr && *qtPlatform != '\0') {
        return {};
    }
    const bool wayland = (sessionType != nullptr && std::string(sessionType) == "wayland") ||
                         (waylandDisplay != nullptr && *waylandDisplay != '\0');
    return wayland ? "xcb" : "";
}

void StartPlatform(int& argc, char** argv) {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    const std::string platform =
        ChooseQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE"),
                         std::getenv("WAYLAND_DISPLAY"));
    if (!platform.empty()) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        std::fputs(
            "zolva: Wayland session: using X11 (XWayland), the windows need absolute positions\n",
            stderr);
    }
    // Our windows change a few small rectangles many times a second. Through X shared memory
    // every flush waits for the server's completion event before the next paint, a round trip
    // that costs more than sending those rectangles over the socket.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    // The program reads no argument, and Qt must not read any either (-platform, -display,
    // -geometry, -style...): it sees the program's name alone. Its environment variables
    // (QT_QPA_PLATFORM and the like) still apply. Qt keeps the two for the application's life.
    static std::string name;
    static char* nameOnly[] = {nullptr, nullptr};
    static int count = 0;
    count = 1;
    name = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "zolva-player";
    nameOnly[0] = name.data();
    App() = std::make_unique<QApplication>(count, nameOnly);
    QApplication::setQuitOnLastWindowClosed(false);
    // Desktops find the installed entry and its icon by this name (on Wayland it is the app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zolva.Player"));
    InstallInputFilter();
    InstallAccessibleControls();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xConnection.store(x11 != nullptr ? x11->connection() : nullptr);
    }
    programThread = std::this_thread::get_id();
    static bool checking = false;
    if (!checking) {
        CheckAtExit();
        checking = true;
    }
    CatchQuitSignals();
}

void StopPlatform() {
    ReleaseQuitSignals();
    RemoveAllTrayIcons();
    DestroyAllMenus();
    for (WindowHandle window : GetTopLevelWindows()) {
        DestroyWindow(window);
    }
    // Tooltips whose owner is gone already went with it; any left are ownerless.
    while (!AllWindows().empty()) {
        DestroyWindow(AllWindows().front());
    }
    xConnection.store(nullptr);
    App().reset();
}
