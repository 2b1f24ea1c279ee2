// Start and end of the platform: the application object and everything held for the program.

#include "platform/application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display_loss.h"
#include "platform/quit_signals.h"
#include "platform/window.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

std::unique_ptr<QApplication>& App() {
    static std::unique_ptr<QApplication> app;
    return app;
}

}  // namespace

std::string ChooseQtPlatform(const char* qtPlatform, const char* sessionType,
                             const char* waylandDisplay) {
    if (qtPlatform != nullptr && *qtPlatform != '\0') {
        // Qt tries the list in order; native Wayland first gives windows that take no place.
        return std::string(qtPlatform).rfind("wayland", 0) == 0 ? "xcb" : "";
    }
    const bool wayland = (sessionType != nullptr && std::string(sessionType) == "wayland") ||
                         (waylandDisplay != nullptr && *waylandDisplay != '\0');
    return wayland ? "xcb" : "";
}

void StartPlatform(int& argc, char** argv) {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    const std::string platform =
        ChooseQtPlatform(asked, std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
    if (!platform.empty()) {
        std::fprintf(stderr,
                     "zolva: %s: using X11 (XWayland), the windows need absolute positions\n",
                     asked != nullptr && *asked != '\0' ? "QT_QPA_PLATFORM asks for Wayland"
                                                        : "Wayland session");
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        asked = std::getenv("QT_QPA_PLATFORM");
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
    if (asked == nullptr || *asked == '\0' || std::string(asked).rfind("xcb", 0) == 0) {
        WatchDisplayWhileConnecting();
    }
    App() = std::make_unique<QApplication>(count, nameOnly);
    QApplication::setQuitOnLastWindowClosed(false);
    // Desktops find the installed entry and its icon by this name (on Wayland it is the app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zolva.Player"));
    InstallInputFilter();
    InstallAccessibleControls();
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    WatchDisplayConnection(x11 != nullptr ? x11->connection() : nullptr);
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
    StopWatchingDisplay();
    App().reset();
}
