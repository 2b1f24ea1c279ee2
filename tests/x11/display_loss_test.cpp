// While Qt connects to the X display: a Qt message or a crash ends the process with the one line
// and status 1 when the display no longer answers, and stays what it was while it does (this
// test's Xvfb answers).

#include "platform/display_loss.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A display number no server of this machine listens on.
std::string GoneDisplay() {
    int free = 900;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(free))) {
        ++free;
    }
    return ":" + std::to_string(free);
}

void ConnectingTo(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    platform_internal::WatchDisplayWhileConnecting();
}

constexpr int kCarriedOn = 7;  // the status of a process that got past the message

// A crash the check leaves goes on under the action that was there before: the system's, or the
// address sanitizer's report.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerTakesCrashes = true;
#else
constexpr bool kSanitizerTakesCrashes = false;
#endif

void ExpectCrashAsBefore(const std::string& live, int number) {
    if (kSanitizerTakesCrashes) {
        EXPECT_EXIT(
            {
                ConnectingTo(live);
                std::raise(number);
            },
            testing::ExitedWithCode(1), "AddressSanitizer");
    } else {
        EXPECT_EXIT(
            {
                ConnectingTo(live);
                std::raise(number);
            },
            testing::KilledBySignal(number), "");
    }
}

TEST(DisplayLossDeathTest, WhileQtConnectsOnlyADisplayThatIsGoneEndsTheProcessWithTheLine) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string live = std::getenv("DISPLAY");
    const std::string gone = GoneDisplay();
    const std::string lostLine = "^[^\n]*: the X display \"" + gone + "\" went away[^\n]*\n$";

    EXPECT_EXIT(
        {
            ConnectingTo(gone);
            qWarning("qt.qpa.xcb: could not connect to display");
            _exit(kCarriedOn);
        },
        testing::ExitedWithCode(1), lostLine);
    EXPECT_EXIT(
        {
            ConnectingTo(gone);
            std::raise(SIGSEGV);
        },
        testing::ExitedWithCode(1), lostLine);
    EXPECT_EXIT(
        {
            ConnectingTo(gone);
            qFatal("no Qt platform plugin could be initialized");
        },
        testing::ExitedWithCode(1), lostLine);

    EXPECT_EXIT(
        {
            ConnectingTo(live);
            qWarning("a warning of Qt's");
            _exit(kCarriedOn);
        },
        testing::ExitedWithCode(kCarriedOn), "a warning of Qt's");
    for (const int number : {SIGSEGV, SIGBUS}) {
        ExpectCrashAsBefore(live, number);
    }
}

}  // namespace
