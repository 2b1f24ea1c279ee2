/*
 * Checks the temporary path, sleeping and ticks, postponed pauses, and the program and folder
 * queries against the real process: its environment, the steady clock and its working directory.
 * The timing tests put clock readings around the calls and compare them with bounds, not exact
 * times. Tests that change TMPDIR or the current folder put the old value back, since that state
 * belongs to the whole process.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one test, restoring it afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied because the storage getenv points to may change with the next
        // setenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty old_ means the variable was unset, which is not the same as set to "".
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(System, TempPathFollowsTmpdir) {
    struct Case {
        const char* tmpdir;
        const char* expected;
    };
    for (const Case& c :
         {Case{"/var/tmp/user1", "/var/tmp/user1/"}, Case{"/srv/t/", "/srv/t/"},
          Case{nullptr, "/tmp/"}, Case{"", "/tmp/"}, Case{"relative/dir", "/tmp/"}}) {
        ScopedVariable tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(GetTempPath(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST(System, SleepWaitsAndTicksFollowTheClock) {
    using std::chrono::steady_clock;
    // These readings enclose both tick readings, so waited bounds them from above. Ticks read at
    // 10.9 and 41.0 ms give 41 - 10 = 31, though only 30 whole milliseconds went by.
    const auto start = steady_clock::now();
    const std::uint32_t before = GetTickCount();
    Sleep(30);
    const std::uint32_t after = GetTickCount();
    const auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(30));
    // The ticks counted the sleep and no more than the time that really went by (plus one tick
    // for the millisecond each reading cuts off).
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    // Unsigned subtraction gives the right difference even if the counter wraps between the
    // readings.
    EXPECT_GE(after - before, 30u);
    EXPECT_LE(after - before, static_cast<std::uint32_t>(elapsed) + 1u);
}

TEST(System, SleepOfNothingReturnsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    Sleep(0);
    Sleep(-5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(System, APausePutOffIsTakenByTheNextSleepOnly) {
    using std::chrono::steady_clock;
    SleepLater(40);
    SleepLater(-10);  // nothing owed for a negative pause
    auto start = steady_clock::now();
    Sleep(0);
    EXPECT_GE(steady_clock::now() - start, std::chrono::milliseconds(40));
    start = steady_clock::now();
    Sleep(0);
    EXPECT_LT(steady_clock::now() - start, std::chrono::milliseconds(20)) << "taken once";
}

TEST(System, ProgramFileAndCurrentFolder) {
    const std::string program = GetModuleFileName();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front(), '/');
    EXPECT_EQ(std::filesystem::path(program).filename(), "platform_system_test");
    EXPECT_TRUE(std::filesystem::is_regular_file(program));

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    EXPECT_EQ(GetCurrentDirectory(), "/");
    std::filesystem::current_path(before);
    EXPECT_EQ(GetCurrentDirectory(), before.string());
}

}  // namespace
