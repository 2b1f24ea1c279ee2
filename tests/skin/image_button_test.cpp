/*
 * Sends mouse messages to image, toggle and play/pause buttons and checks which numbered picture
 * slot each then shows. The fixture builds the buttons in a hidden parent window whose procedure
 * records the commands they send. Tests write the shared player state directly, and the buttons
 * choose their picture from it as each message arrives. A mouse move can leave a WM_MOUSELEAVE
 * waiting in the message queue, so the queue is emptied between cases and tests.
 */
#include "skin/image_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap_draw.h"
#include "platform/message.h"
#include "platform/picture_control.h"
#include "platform/window_property.h"
#include "playback/player_state_writer.h"
#include "playback/transport.h"
#include "skin/play_pause_button.h"
#include "skin/toggle_button.h"

namespace {

// Global because the window procedure is a plain function with no way to reach the fixture. SetUp
// empties it for each test.
std::vector<Notification> commands;

LResult RecordingParentProc(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    if (message == WM_COMMAND) {
        // WM_COMMAND packs the control's id in the low word of wParam, the notification code in
        // the high word and the control's handle in lParam.
        commands.push_back({NotificationKind::Control, LoWord(wParam), HiWord(wParam),
                            reinterpret_cast<WindowHandle>(lParam)});
    }
    return DefWindowProc(window, message, wParam, lParam);
}

enum class Kind { Image, Toggle1, Toggle2, Toggle3, Toggle7, PlayPause };

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPlayerState();
        commands.clear();
        parent = CreateWindowEx(0, WindowClass::Popup, "buttons", WS_POPUP, 0, 0, 240, 180, nullptr,
                                900, RecordingParentProc);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        // Discards leave messages still waiting for this test's buttons, so that the next test
        // does not receive them.
        DropWaiting();
        DestroyWindow(parent);
        ResetPlayerState();
    }

    WindowHandle Make(Kind kind) {
        switch (kind) {
            case Kind::Image:
                return CreateImageButton(parent, kStopPictures, ControlId::Stop, 63, 151, 31, 26);
            case Kind::Toggle1:
                return CreateToggleButton(parent, kMutePictures, ControlId::Mute, 12, 137, 15, 13,
                                          ToggleKind::Mute);
            case Kind::Toggle2:
                return CreateToggleButton(parent, kLoopPictures, ControlId::LoopLeft, 12, 123, 15,
                                          13, ToggleKind::Loop);
            case Kind::Toggle3:
                return CreateToggleButton(parent, kRandomPictures, ControlId::Random, 208, 157, 20,
                                          20, ToggleKind::Random);
            case Kind::Toggle7:
                return CreateToggleButton(parent, kRandomPictures, ControlId::Random, 208, 157, 20,
                                          20, static_cast<ToggleKind>(7));
            case Kind::PlayPause:
                return CreatePlayPauseButton(parent, kPlayPausePictures, ControlId::PlayPause, 94,
                                             149, 52, 28);
        }
        // Reached only by a value outside the enumerators; callers treat null as failure.
        return nullptr;
    }

    // The slot the control shows, 0 for the marker picture (no slot), -1 for anything else.
    static int ShownSlot(WindowHandle control, const BitmapHandle& marker) {
        const BitmapHandle shown = Static_GetImage(control);
        if (shown == marker) {
            return 0;
        }
        // Returns the first slot that holds the shown bitmap.
        for (int slot = 1; slot <= 6; ++slot) {
            // The null check matters because buttons other than play/pause leave slots 4 to 6
            // empty: a control showing nothing would otherwise match slot 4.
            if (shown != nullptr &&
                shown == ButtonImagesOf(control)->Slot(static_cast<ButtonSlot>(slot))) {
                return slot;
            }
        }
        return -1;
    }

    static void DropWaiting() {
        Message message;
        // The loop body is empty on purpose: each message is read into a local and forgotten.
        while (PeekMessage(message)) {
        }
    }

    WindowHandle parent = nullptr;
};

struct TableCase {
    const char* name;
    Kind kind;
    PlayerState state;
    int move, down, up, leave;  // slot shown; 0 for no change
};

// Makes a default state with one flag set, named by a member pointer; the overload below sets the
// play state instead. All other fields keep their defaults, so a table row differs from `off` in
// one field.
PlayerState With(bool PlayerState::*flag) {
    PlayerState state;
    state.*flag = true;
    return state;
}

PlayerState With(PlayState playState) {
    PlayerState state;
    state.playState = playState;
    return state;
}

// The state stays fixed within a row, so `up` is the picture for a release that changed nothing.
// With the player paused, a move shows 6, a press 3, a release 1 and a leave 5. The loop and mute
// rows also set the other button's flag, to show that a toggle ignores it.
TEST_F(ButtonTest, EachMessageShowsTheSlotOfThePictureTable) {
    const PlayerState off;
    const TableCase cases[] = {
        {"image button", Kind::Image, off, 2, 3, 1, 1},
        {"mute off", Kind::Toggle1, off, 2, 3, 1, 1},
        {"mute on", Kind::Toggle1, With(&PlayerState::muted), 0, 3, 3, 3},
        {"mute follows only muted", Kind::Toggle1, With(&PlayerState::loopPlaylist), 2, 3, 1, 1},
        {"loop off", Kind::Toggle2, With(&PlayerState::muted), 2, 3, 1, 1},
        {"loop on", Kind::Toggle2, With(&PlayerState::loopPlaylist), 0, 3, 3, 3},
        {"random on", Kind::Toggle3, With(&PlayerState::randomOrder), 0, 3, 3, 3},
        {"kind 7 follows random", Kind::Toggle7, With(&PlayerState::randomOrder), 0, 3, 3, 3},
        {"kind 7 off", Kind::Toggle7, With(&PlayerState::loopPlaylist), 2, 3, 1, 1},
        {"stopped", Kind::PlayPause, off, 2, 3, 1, 1},
        {"playing", Kind::PlayPause, With(PlayState::Playing), 4, 3, 3, 3},
        {"paused", Kind::PlayPause, With(PlayState::Paused), 6, 3, 1, 5},
    };
    const BitmapHandle marker = CreateBitmap(1, 1, Rgb(1, 2, 3));
    for (const TableCase& c : cases) {
        const WindowHandle control = Make(c.kind);
        ASSERT_NE(control, nullptr) << c.name;
        // Set after the button is created, so the pictures must come from the state at the time of
        // the message and not from a copy made at creation.
        WritablePlayerState() = c.state;
        const unsigned messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSELEAVE,
                                     WM_LBUTTONDBLCLK};
        // The last entry is the double click, which changes no picture on any button.
        const int expected[] = {c.move, c.down, c.up, c.leave, 0};
        for (int i = 0; i < 5; ++i) {
            // Putting the marker back before each message separates "left alone" from "set the
            // same slot again": a move over a muted button gives 0, a press gives 3.
            Static_SetImage(control, marker);
            SendMessage(control, messages[i], 0, MakeLParam(2, 2));
            EXPECT_EQ(ShownSlot(control, marker), expected[i])
                << c.name << ", message 0x" << std::hex << messages[i];
        }
        DestroyWindow(control);
        DropWaiting();
    }
}

TEST_F(ButtonTest, CreatedShowingSlotOneWithItsRecordAndTheReplacedProcedure) {
    // An ordinary static control whose procedure is the one the buttons are expected to have
    // replaced.
    const WindowHandle plain =
        CreateWindowEx(0, WindowClass::Static, "", WS_CHILD, 0, 0, 1, 1, parent, 950);
    for (const Kind kind : {Kind::Image, Kind::Toggle2, Kind::PlayPause}) {
        const WindowHandle control = Make(kind);
        ASSERT_NE(control, nullptr);
        const auto* images = static_cast<ButtonImages*>(GetProp(control, "imginfo"));
        ASSERT_NE(images, nullptr);
        // The same record under another capital letter: property names are looked up without
        // regard to case.
        EXPECT_EQ(GetProp(control, "Imginfo"), images);
        EXPECT_EQ(Static_GetImage(control), images->Slot(ButtonSlot::Normal));
        const int filled = kind == Kind::PlayPause ? 6 : 3;
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_EQ(images->Slot(static_cast<ButtonSlot>(slot)) != nullptr, slot <= filled)
                << "slot " << slot;
        }
        // The button keeps the replaced procedure in this property, which lets its own procedure
        // pass messages on.
        EXPECT_EQ(GetProp(control, "oldproc"), reinterpret_cast<void*>(GetWindowProcedure(plain)));
        EXPECT_NE(GetWindowProcedure(control), GetWindowProcedure(plain));
        DestroyWindow(control);
    }
}

TEST_F(ButtonTest, PassesEveryMessageOnSoClicksStillReachTheWindow) {
    const WindowHandle control = Make(Kind::Image);
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 3));
    SendMessage(control, WM_LBUTTONUP, 0, MakeLParam(3, 3));
    SendMessage(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(3, 3));
    // Three messages give two commands, a click and a double click. If the button's procedure kept
    // the messages to itself, the parent would hear of neither.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].id, 6);
    EXPECT_EQ(commands[0].code, CN_LEFTCLICK);
    EXPECT_EQ(commands[1].code, CN_LEFTDOUBLECLICK);
    // The double click shows no pressed picture: the release left slot 1.
    EXPECT_EQ(Static_GetImage(control), ButtonImagesOf(control)->Slot(ButtonSlot::Normal));
}

// A request to be told of the leave is used up once the leave arrives. The second round fails if
// the button asks only on its first move.
TEST_F(ButtonTest, EveryMoveAsksAgainToBeToldOfTheLeave) {
    const WindowHandle control = Make(Kind::Image);
    for (int move = 0; move < 2; ++move) {
        // Clears older messages, so the one polled below can only come from this move.
        DropWaiting();
        SendMessage(control, WM_MOUSEMOVE, 0, MakeLParam(1, 1));
        EXPECT_EQ(Static_GetImage(control), ButtonImagesOf(control)->Slot(ButtonSlot::Hover));
        // The pointer is not over the hidden window, so the leave comes at once.
        const PollResult poll = PollMessage();
        ASSERT_TRUE(poll.taken) << "move " << move;
        EXPECT_EQ(poll.message.window, control);
        EXPECT_EQ(poll.message.message, WM_MOUSELEAVE);
        // No leave was sent by hand: polling delivered the waiting one to the button, which went
        // back to its normal picture.
        EXPECT_EQ(Static_GetImage(control), ButtonImagesOf(control)->Slot(ButtonSlot::Normal));
    }
}

// A click, with the command the main loop would run between the press and the release.
void Click(WindowHandle control, void (*command)()) {
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(2, 2));
    // Running the command here means the press is handled with the old state and the release with
    // the new one.
    command();
    SendMessage(control, WM_LBUTTONUP, 0, MakeLParam(2, 2));
}

TEST_F(ButtonTest, MuteClickKeepsTheMutedPictureUntilClickedAgain) {
    const WindowHandle mute = Make(Kind::Toggle1);
    const ButtonImages& images = *ButtonImagesOf(mute);
    Click(mute, [] { WritablePlayerState().muted = true; });
    // The release already finds `muted` set, so the pressed picture stays, and neither the move
    // nor the leave below may replace it.
    EXPECT_EQ(Static_GetImage(mute), images.Slot(ButtonSlot::Pressed));
    SendMessage(mute, WM_MOUSEMOVE, 0, MakeLParam(2, 2));
    EXPECT_EQ(Static_GetImage(mute), images.Slot(ButtonSlot::Pressed));
    SendMessage(mute, WM_MOUSELEAVE);
    EXPECT_EQ(Static_GetImage(mute), images.Slot(ButtonSlot::Pressed));
    Click(mute, [] { WritablePlayerState().muted = false; });
    EXPECT_EQ(Static_GetImage(mute), images.Slot(ButtonSlot::Normal));
}

// The paused state has two resting pictures: slot 1 straight after the release, and slot 5 once
// the pointer has moved over the button and left. Both are expected, so the release and leave
// cases must not be merged.
TEST_F(ButtonTest, PlayPauseAfterAPausingClickShowsPlayThenPauseHoverOrPause) {
    const WindowHandle button = Make(Kind::PlayPause);
    const ButtonImages& images = *ButtonImagesOf(button);
    WritablePlayerState().playState = PlayState::Playing;
    Click(button, [] { WritablePlayerState().playState = PlayState::Paused; });
    EXPECT_EQ(Static_GetImage(button), images.Slot(ButtonSlot::Normal));
    SendMessage(button, WM_MOUSEMOVE, 0, MakeLParam(2, 2));
    EXPECT_EQ(Static_GetImage(button), images.Slot(ButtonSlot::PausedHover));
    SendMessage(button, WM_MOUSELEAVE);
    EXPECT_EQ(Static_GetImage(button), images.Slot(ButtonSlot::Paused));
}

}  // namespace
