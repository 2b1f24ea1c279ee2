#include "player_fixture.h"

#include <cstdlib>

#include "platform/message_box.h"
#include "platform/mouse.h"
#include "platform/synthetic_input.h"
#include "playback/player_state.h"
#include "playback/transport.h"
#include "shell/startup.h"
#include "skin/windows.h"

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("ZOLVA_SOURCE_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::filesystem::path TestTempBase() {
    // Static, so that the first answer is kept. StartIn later points TMPDIR into the test's own
    // folder, and asking again would nest the next test in a folder already deleted.
    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    return base;
}

void PlayerFixture::StartIn(const std::filesystem::path& folder) {
    temp = TestTempBase() / ("zolva-shell-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(temp / "tmp");
    // The engine folders of the test runs go into the test's own temporary folder.
    ::setenv("TMPDIR", (temp / "tmp").c_str(), 1);
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    SetDialogHook([this](const DialogRequest& request) {
        requests.push_back(request);
        DialogAnswer answer;
        answer.button = request.kind == DialogKind::MessageBox ? IDOK : 0;
        answer.menuItem = request.kind == DialogKind::PopupMenu ? Number(menuAnswer) : 0;
        return answer;
    });
    static int argc = 1;
    static char name[] = "zolva-player";
    static char* argv[] = {name, nullptr};
    started = StartPlayer(argc, argv, tick);
    // The steps are run tick by tick here, with nothing to wake a wait: ticks come as before.
    tick.idleWaitLimitMs = 5;
    ASSERT_TRUE(started);
}

void PlayerFixture::Finish() {
    if (started) {
        if (playerState.exitRequested != 1) {
            ShutdownPlayback();
        }
        ShutdownPlayer();
        // Lets a test call Finish itself; the call from TearDown then does nothing.
        started = false;
    }
}

void PlayerFixture::TearDown() {
    Finish();
    SetDialogHook({});
    if (!previousFolder.empty()) {
        // Done before the removal below, so the process is not left standing in a deleted folder.
        std::filesystem::current_path(previousFolder);
    }
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, so leftovers do not fail the
    // test.
    std::filesystem::remove_all(temp, ignored);
}

bool PlayerFixture::TickUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        // Checked before each tick, so a condition that already holds costs none. The check after
        // the loop covers the last tick, and with maxTicks 0 it is the only one.
        if (done()) {
            return true;
        }
        if (!Tick(tick)) {
            return done();
        }
    }
    return done();
}

void PlayerFixture::Ticks(int count) {
    // Stops early once Tick returns false, since the main loop has then ended.
    for (int i = 0; i < count && Tick(tick); ++i) {
    }
}

Point PlayerFixture::CentreOf(ControlId controlId) {
    const Rect r = GetWindowRect(ControlById(controlId));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

Point PlayerFixture::At(ControlId controlId, int dx, int dy) {
    const Rect r = GetWindowRect(ControlById(controlId));
    return {r.left + dx, r.top + dy};
}

void PlayerFixture::MoveTo(Point p) {
    SyntheticMouseMove(p);
    Ticks(3);
}

void PlayerFixture::Press(Point p, int virtualKey) {
    MoveTo(p);
    // The button stays down on return, so a drag can follow with MoveTo; the caller ends it with
    // Release.
    SyntheticMouseButton(virtualKey, true);
    Ticks(3);
}

void PlayerFixture::Release(int virtualKey) {
    SyntheticMouseButton(virtualKey, false);
    Ticks(3);
}

void PlayerFixture::ClickAt(Point p, int virtualKey) {
    // Down and up before the next tick, as a quick click is. A button held over several ticks
    // where a control hides itself (the panel buttons do) rests on the bare window, which then
    // starts a window move lasting until a release this single thread could never send.
    MoveTo(p);
    SyntheticMouseButton(virtualKey, true);
    SyntheticMouseButton(virtualKey, false);
    Ticks(6);
}
