/*
 * Works out whether Qt's xcb platform can reach its X server and words a failure as one line.
 * CheckDisplay starts the chain: the environment's values go to the parameterised DisplayProblem,
 * which settles the platform, then looks at DISPLAY, and tries a connection last. Empty text means
 * no problem at every step.
 */
#include "platform/display_check.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"
#include "platform/display_loss.h"

namespace {

constexpr char kHowToRun[] =
    "run it from a desktop session, or set DISPLAY to a running X server (for example :0)";

// An empty variable counts as unset, so DISPLAY="" is reported like no DISPLAY at all.
bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string DisplayProblem(const char* qtPlatform, const char* sessionType, const char* display,
                           const char* waylandDisplay,
                           const std::function<std::string(const std::string&)>& connectX) {
    // The platform Qt will load: the one we choose under Wayland, the one asked for, or its
    // default here, xcb.
    std::string platform = ChooseQtPlatform(qtPlatform, sessionType, waylandDisplay);
    if (platform.empty()) {
        platform = Set(qtPlatform) ? qtPlatform : "xcb";
    }
    // A prefix test: "xcb:" with options after it is still checked, while "offscreen" returns here
    // without a connection attempt.
    if (platform.rfind("xcb", 0) != 0) {
        return {};
    }
    if (!Set(display)) {
        if (Set(waylandDisplay)) {
            return "no X display: this Wayland session offers no XWayland (DISPLAY is not "
                   "set), and the player's windows need X11; enable XWayland or use an X11 "
                   "session";
        }
        return std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; ") + kHowToRun;
    }
    const std::string why = connectX(display);
    if (why.empty()) {
        return {};
    }
    // Either variable marks a Wayland session, so the XWayland advice is given even when
    // WAYLAND_DISPLAY is unset.
    if (Set(waylandDisplay) || (Set(sessionType) && std::string(sessionType) == "wayland")) {
        return std::string("XWayland is not answering on the X display \"") + display + "\" (" +
               why +
               ") in this Wayland session, and the player's windows need X11; check that "
               "the compositor runs XWayland, or use an X11 session";
    }
    return std::string("cannot open the X display \"") + display + "\" (" + why + "); " + kHowToRun;
}

std::string DisplayProblem() {
    return DisplayProblem(std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_SESSION_TYPE"),
                          std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                          XConnectionProblem);
}

bool CheckDisplay() {
    // Must precede the connection attempt: writing to a server that has closed its end raises
    // SIGPIPE, which by default ends the process before the line is printed.
    platform_internal::IgnoreBrokenPipes();
    const std::string problem = DisplayProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, problem.c_str());
    }
    return problem.empty();
}

std::string XConnectionProblem(const std::string& display) {
    // xcb_connect never returns null; a failure is recorded in the object. Read the error before
    // xcb_disconnect frees it, and disconnect after a failure too.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    switch (error) {
        case 0:
            return {};
        case XCB_CONN_ERROR:
            return "no X server answers there, or it refused this user";
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "not a display name";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return "the server has no such screen";
        default:
            return "the connection failed, xcb error " + std::to_string(error);
    }
}
