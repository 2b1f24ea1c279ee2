// Before the windows: what the user is told when there is no desktop to show them on.

#include "platform/display_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

TEST(DisplayProblem, SaysWhatIsMissingOrNothing) {
    std::string asked;
    const std::function<std::string(const std::string&)> refused = [&](const std::string& display) {
        asked = display;
        return std::string("no X server answers there, or it refused this user");
    };
    const std::function<std::string(const std::string&)> accepted =
        [&](const std::string& display) {
            asked = display;
            return std::string();
        };
    struct Case {
        const char* qtPlatform;
        const char* sessionType;
        const char* display;
        const char* wayland;
        bool serverAnswers;
        const char* says;  // a part of the line; "" for no problem
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, true, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {nullptr, nullptr, "", "", true, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"xcb", nullptr, nullptr, nullptr, true, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {nullptr, "wayland", nullptr, "wayland-0", true, "offers no XWayland"},
        {nullptr, nullptr, ":7", nullptr, false, "cannot open the X display \":7\" (no X server"},
        // In a Wayland session the display that does not answer is XWayland's.
        {nullptr, "wayland", ":1", "wayland-0", false,
         "XWayland is not answering on the X display \":1\" (no X server"},
        {nullptr, nullptr, ":1", "wayland-0", false, "XWayland is not answering"},
        {"wayland", "wayland", ":1", "wayland-0", false, "XWayland is not answering"},
        {nullptr, nullptr, ":0", nullptr, true, ""},
        {nullptr, "wayland", ":1", "wayland-0", true, ""},
        // Native Wayland asked for: X11 instead, so the same checks.
        {"wayland", "wayland", nullptr, "wayland-0", false, "offers no XWayland"},
        {"wayland;xcb", "wayland", ":1", "wayland-0", true, ""},
        // A platform that needs no display, or another one Qt is asked for by name.
        {"offscreen", nullptr, nullptr, nullptr, false, ""},
        {"minimal", nullptr, ":7", nullptr, false, ""},
        {"eglfs;wayland", "wayland", nullptr, "wayland-0", false, ""},
    };
    for (const Case& c : cases) {
        asked.clear();
        const std::string line = DisplayProblem(c.qtPlatform, c.sessionType, c.display, c.wayland,
                                                c.serverAnswers ? accepted : refused);
        const std::string where = std::string(c.qtPlatform ? c.qtPlatform : "-") + " " +
                                  (c.display ? c.display : "-") + " " +
                                  (c.wayland ? c.wayland : "-");
        if (*c.says == '\0') {
            EXPECT_EQ(line, "") << where;
        } else {
            EXPECT_NE(line.find(c.says), std::string::npos) << where << ": " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
            EXPECT_TRUE(line.find("run it from a desktop session") != std::string::npos ||
                        line.find("use an X11 session") != std::string::npos)
                << "and how to run it: " << line;
        }
        if (c.display != nullptr && *c.display != '\0' &&
            (c.qtPlatform == nullptr || std::string(c.qtPlatform).rfind("wayland", 0) == 0)) {
            EXPECT_EQ(asked, c.display) << "the display itself is tried";
        }
    }
}

TEST(XConnectionProblem, NamesWhyAnXDisplayCannotBeOpened) {
    // A display number no server of this machine listens on.
    int free = 900;
    // X servers on the local machine keep a socket here named after their display number, so a
    // number without one has no local listener.
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(free))) {
        ++free;
    }
    EXPECT_EQ(XConnectionProblem(":" + std::to_string(free)),
              "no X server answers there, or it refused this user");
    // A malformed name gets a reason of its own, apart from the one for a server that does not
    // answer.
    EXPECT_EQ(XConnectionProblem("not a display::"), "not a display name");
}

}  // namespace
