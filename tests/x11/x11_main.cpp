// Starts a private Xvfb (it picks a free display and tells us which through -displayfd), runs
// the tests against it on Qt's xcb platform, and stops it.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/application.h"

namespace {

pid_t xvfb = -1;

// The display number Xvfb chose, or an empty text when it could not start.
std::string StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    xvfb = fork();
    if (xvfb == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    return number;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string display = StartXvfb();
    if (display.empty()) {
        std::fprintf(stderr, "x11_test: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");
    StartPlatform(argc, argv);
    const int result = RUN_ALL_TESTS();
    StopPlatform();
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return result;
}
