#pragma once
// The real player, started and driven headless: start-up in a chosen folder, ticks of the real
// main loop, input through the platform layer, dialogs and menus answered by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "names/ids.h"
#include "platform/dialog_hook.h"
#include "platform/geometry.h"
#include "platform/window.h"
#include "shell/main_loop.h"

class PlayerFixture : public ::testing::Test {
  protected:
    // Starts the player in folder (the repository root finds the demo playlist).
    void StartIn(const std::filesystem::path& folder);
    void TearDown() override;
    // Shutdown as after the main loop, then everything is released.
    void Finish();

    // Runs ticks until done() or maxTicks; true when done() came true.
    bool TickUntil(const std::function<bool()>& done, int maxTicks = 300);
    void Ticks(int count);

    // The screen point at the middle of a control, or at an offset from its top-left corner.
    static Point CentreOf(ControlId controlId);
    static Point At(ControlId controlId, int dx, int dy);
    // Moves there, then a left (or right) press and release, with ticks between as a user would.
    void ClickAt(Point p, int virtualKey = 0x01);
    void Press(Point p, int virtualKey = 0x01);
    void Release(int virtualKey = 0x01);
    void MoveTo(Point p);

    // Menu choices the hook gives, and the requests it saw.
    MenuItemId menuAnswer = MenuItemId::Separator;  // Separator: the menu is closed unchosen
    std::vector<DialogRequest> requests;

    std::filesystem::path temp;
    // The running player's tick state: the tests tick it themselves.
    TickState tick;

  private:
    std::filesystem::path previousFolder;
    bool started = false;
};

std::filesystem::path SourceDir();
// The system's temporary folder as it was before the tests pointed TMPDIR elsewhere.
std::filesystem::path TestTempBase();
