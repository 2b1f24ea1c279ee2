/*
 * Checks the built main window against kMainWindowControls, the table that gives each control its
 * id, place, kind, pictures and tooltip. The first tests walk that table and compare what each
 * control shows with freshly decoded or drawn pictures; the later ones change the title, the
 * player's state or the mouse and look at the result. Pictures are compared in two ways: by handle
 * where a control must show one particular shared bitmap, and by pixels where an equal copy will
 * do. Mouse input takes effect only once the message queue has been polled, so each synthetic
 * event is followed by PollAll.
 */
#include "skin/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <vector>

#include "built_windows.h"
#include "platform/bitmap_draw.h"
#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/synthetic_input.h"
#include "platform/tooltip.h"
#include "platform/tray_icon.h"
#include "playback/player_state_writer.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/main_window_layout.h"
#include "skin/meter_bars.h"
#include "skin/text_strip.h"

namespace {

class MainWindowTest : public BuiltWindowsTest {
  protected:
    // The toggle test writes flags into the player state, which is not part of the windows;
    // resetting it here keeps a set flag from reaching the next test.
    void TearDown() override { ResetPlayerState(); }

    // Looks among the main window's controls on each call, so a handle is not kept across tests.
    static WindowHandle Control(ControlId id) { return GetDlgItem(skinWindows.main, Number(id)); }
};

// A picture control takes the size of each picture it is given; these were created at another.
struct ShownSize {
    ControlId id;
    int width, height;
};
// Only the size differs for these four; their position still comes from the table. A control whose
// first picture has another size than its row needs an entry here, or the placement test fails.
const ShownSize kResized[] = {{ControlId::PlaylistTab, 8, 164},
                              {ControlId::LeftMeter, 99, 11},
                              {ControlId::RightMeter, 99, 11},
                              {ControlId::Mascot, 100, 72}};

// Gives the size a control must have on screen: the entry in kResized if there is one, otherwise
// the row's own width and height.
ShownSize ShownSizeOf(const MainWindowControl& row) {
    for (const ShownSize& resized : kResized) {
        if (resized.id == row.id) {
            return resized;
        }
    }
    return {row.id, row.width, row.height};
}

// These are the kinds expected to carry a ButtonImages set. A new kind of button must be added
// here, or its pictures go unchecked.
bool IsButton(ControlKind kind) {
    return kind == ControlKind::ImageButton || kind == ControlKind::ToggleButton ||
           kind == ControlKind::PlayPauseButton;
}

// The PlayerState flag each toggle kind follows.
bool PlayerState::*FlagOf(ToggleKind toggle) {
    switch (toggle) {
        case ToggleKind::Mute:
            return &PlayerState::muted;
        case ToggleKind::Loop:
            return &PlayerState::loopPlaylist;
        // Takes any kind but Mute and Loop, so a new toggle kind needs a case of its own or it is
        // tested against randomOrder.
        default:
            return &PlayerState::randomOrder;
    }
}

TEST_F(MainWindowTest, IsAFramelessCentredWindowShownByTheFade) {
    const WindowHandle main = skinWindows.main;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetDlgCtrlID(main), Number(WindowId::Main));
    EXPECT_EQ(GetWindowText(main), "Zolva Player");
    // On a 1024 by 768 screen this gives left 392 and top 294; an odd remainder is dropped by the
    // integer division.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 240) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 180) / 2;
    EXPECT_EQ(GetWindowRect(main), (Rect{left, top, left + 240, top + 180}));
    // WS_CHILD is in the mask so that the comparison also proves it absent. Other style bits are
    // left open.
    EXPECT_EQ(GetWindowStyle(main) & (WS_POPUP | WS_CHILD), WS_POPUP);
    EXPECT_EQ(GetWindowExStyle(main) & WS_EX_TOOLWINDOW, 0u);
    EXPECT_TRUE(IsWindowVisible(main));
}

TEST_F(MainWindowTest, EveryControlSitsWhereItsTableSaysAtThePictureSize) {
    for (const MainWindowControl& row : kMainWindowControls) {
        const WindowHandle control = Control(row.id);
        ASSERT_NE(control, nullptr) << Number(row.id);
        EXPECT_EQ(GetParent(control), skinWindows.main) << Number(row.id);
        const ShownSize size = ShownSizeOf(row);
        EXPECT_EQ(ClientRectOf(control),
                  (Rect{row.x, row.y, row.x + size.width, row.y + size.height}))
            << Number(row.id);
        // A row without pictures must still show an image of the right size; only the comparison
        // of pixels is left out for it, as the table names nothing to compare with.
        const BitmapHandle shown = Static_GetImage(control);
        ASSERT_NE(shown, nullptr) << Number(row.id);
        EXPECT_EQ(shown->width, size.width) << Number(row.id);
        EXPECT_EQ(shown->height, size.height) << Number(row.id);
        if (!row.pictures.empty()) {
            EXPECT_EQ(shown->pixels, DecodePicture(row.pictures[0])->pixels) << Number(row.id);
        }
    }
    EXPECT_EQ(skinWindows.banner, Control(ControlId::Banner));
    // The mascot takes clicks over its whole picture, not the size it was created with.
    EXPECT_EQ(ChildWindowFromPoint(skinWindows.main, {125 + 99, 38 + 71}),
              Control(ControlId::Mascot));
}

// The background art shows every control at rest, so a row's place is right when its start
// picture matches the background there. The 2% allowed leaves room for a redrawn button; a shift
// of one pixel puts at least 3% of any picture but the blank digit more than 24 apart.
TEST_F(MainWindowTest, EveryStartPictureRestsOnItsLikenessInTheBackground) {
    const BitmapHandle background = DecodePicture(Picture::MainBackground);
    ASSERT_NE(background, nullptr);
    for (const MainWindowControl& row : kMainWindowControls) {
        if (row.pictures.empty()) {
            // Without a start picture in the table there is nothing to lay over the background.
            continue;
        }
        const BitmapHandle picture = DecodePicture(row.pictures[0]);
        int far = 0;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                const Pixel a = GetPixel(*picture, x, y);
                const Pixel b = GetPixel(*background, row.x + x, row.y + y);
                // A pixel counts once, by its worst channel: a difference of 24 still passes, 25
                // in a single channel counts.
                far += std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                                 std::abs(BlueOf(a) - BlueOf(b))}) > 24;
            }
        }
        // One pixel in fifty may differ, rounded down: a 20 by 15 picture may have 6, and one of
        // fewer than 50 pixels none at all.
        EXPECT_LE(far, picture->width * picture->height / 50) << Number(row.id);
    }
}

TEST_F(MainWindowTest, ButtonsCarryTheirWholePictureSetAndFollowTheirFlag) {
    // Which flag each toggle follows.
    const std::pair<ControlId, bool PlayerState::*> followed[] = {
        {ControlId::Random, &PlayerState::randomOrder},
        {ControlId::Mute, &PlayerState::muted},
        {ControlId::LoopLeft, &PlayerState::loopPlaylist},
        {ControlId::LoopRight, &PlayerState::loopPlaylist},
    };
    std::size_t buttons = 0;
    // Filled from the table through FlagOf and compared at the end with the list above, which is
    // written out independently. A row with the wrong toggle kind therefore shows up even though
    // its button follows the flag that kind names.
    std::vector<std::pair<ControlId, bool PlayerState::*>> toggles;
    for (const MainWindowControl& row : kMainWindowControls) {
        if (!IsButton(row.kind)) {
            continue;
        }
        ++buttons;
        const WindowHandle control = Control(row.id);
        const ButtonImages* images = ButtonImagesOf(control);
        ASSERT_NE(images, nullptr) << Number(row.id);
        for (std::size_t i = 0; i < row.pictures.size(); ++i) {
            // Slots are filled in the order of the row's pictures, so picture 0 belongs in the
            // first slot. The message counts from 1.
            EXPECT_EQ(images->slots[i]->pixels, DecodePicture(row.pictures[i])->pixels)
                << Number(row.id) << " slot " << i + 1;
        }
        if (row.kind == ControlKind::ToggleButton) {
            bool PlayerState::*flag = FlagOf(row.toggle);
            toggles.emplace_back(row.id, flag);
            // Starting from a reset state leaves the flag under test as the only one this loop has
            // set, so a button following another flag does not pass by a leftover value.
            ResetPlayerState();
            WritablePlayerState().*flag = true;
            // The release is what makes the button choose its resting picture: Pressed while the
            // flag is set, Normal once it is clear. Both are checked by handle, so the picture
            // must come from the button's own set.
            SendMessage(control, WM_LBUTTONUP);
            EXPECT_EQ(Static_GetImage(control), images->Slot(ButtonSlot::Pressed))
                << Number(row.id);
            WritablePlayerState().*flag = false;
            SendMessage(control, WM_LBUTTONUP);
            EXPECT_EQ(Static_GetImage(control), images->Slot(ButtonSlot::Normal)) << Number(row.id);
        }
    }
    EXPECT_EQ(buttons, 16u);
    // Vector equality covers count and order too: Random, Mute, LoopLeft, LoopRight, as they stand
    // in the table.
    EXPECT_EQ(toggles, std::vector(std::begin(followed), std::end(followed)));
    // The two loop buttons have sets of their own.
    EXPECT_NE(ButtonImagesOf(Control(ControlId::LoopLeft))->Slot(ButtonSlot::Normal),
              ButtonImagesOf(Control(ControlId::LoopRight))->Slot(ButtonSlot::Normal));
}

TEST_F(MainWindowTest, EachButtonAndFaderHasItsTooltipInCreationOrder) {
    // Pointers into the table itself, not to copies, kept in table order because
    // skinWindows.tooltips is matched by index.
    std::vector<const MainWindowControl*> expected;
    for (const MainWindowControl& row : kMainWindowControls) {
        if (!row.tooltip.empty()) {
            expected.push_back(&row);
        }
    }
    ASSERT_EQ(expected.size(), 20u);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(skinWindows.tooltips.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlId id = expected[i]->id;
        const std::string caption(expected[i]->tooltip);
        const auto [madeFor, tip] = skinWindows.tooltips[i];
        EXPECT_EQ(madeFor, id) << i;
        EXPECT_EQ(GetParent(tip), skinWindows.main);
        // The tip shows exactly " caption " in the tooltip look.
        const WindowHandle reference =
            CreateWindowEx(0, WindowClass::Tooltip, "", WS_POPUP, 0, 0, 0, 0, skinWindows.main,
                           Number(ControlId::None));
        // The reference gets the expected colours, frame, width limit, font and padded caption.
        // Comparing the two renderings then checks all of these at once, without having to read
        // any of them back from the real tip.
        Tooltip_SetColors(reference, Rgb(255, 255, 255), Rgb(55, 126, 150));
        Tooltip_SetFrameColor(reference, Rgb(5, 24, 36));
        Tooltip_SetMaxWidth(reference, 200);
        SetWindowFont(reference, Font{"Arial", 9, false});
        Tooltip_AddTool(reference, Control(id), " " + caption + " ");
        const BitmapHandle shown = Tooltip_Render(tip, Control(id));
        ASSERT_NE(shown, nullptr) << caption;
        EXPECT_EQ(shown->pixels, Tooltip_Render(reference, Control(id))->pixels) << caption;
        // A fresh reference is made on each pass and destroyed here, so they do not pile up under
        // the main window.
        DestroyWindow(reference);
    }
}

TEST_F(MainWindowTest, FadersMeterAndTitleShowTheirStartPictures) {
    // The knob's offset at start: volume 75 of 100 and balance 101 of 200 over a travel of 73.
    const std::pair<ControlId, int> startOffsets[] = {
        {ControlId::PositionFader, 0}, {ControlId::VolumeFader, 54}, {ControlId::BalanceFader, 36}};
    // Doubles as the index into startOffsets, so the table must list the faders as position,
    // volume, balance. The offsets there are rounded down: 75 * 73 / 100 = 54.75 gives 54, and 101
    // * 73 / 200 = 36.865 gives 36.
    std::size_t faders = 0;
    for (const MainWindowControl& row : kMainWindowControls) {
        if (row.kind != ControlKind::Fader) {
            continue;
        }
        // Guards the array access below if the table gains a fader that has no start offset here.
        ASSERT_LT(faders, std::size(startOffsets));
        const auto [id, offset] = startOffsets[faders++];
        ASSERT_EQ(row.id, id);
        const FaderLook& f = LookOf(*FaderOfControl(row.id));
        const Bitmap expected = ComposeFaderBar(DrawFaderTrack(row.width, row.height),
                                                DrawFaderKnob(f.knobWidth, f.knobHeight), offset,
                                                FaderAxis::Horizontal);
        EXPECT_EQ(Static_GetImage(Control(f.control))->pixels, expected.pixels)
            << Number(f.control);
        // The control must show the very bitmap registered as the working image, while the track
        // image stays a bare track without a knob.
        EXPECT_EQ(LookupSkinImage(f.working), Static_GetImage(Control(f.control)))
            << Number(f.control);
        EXPECT_EQ(LookupSkinImage(f.track)->pixels, DrawFaderTrack(row.width, row.height).pixels);
    }
    // The loop only rules out too many faders; this rules out too few.
    EXPECT_EQ(faders, std::size(startOffsets));

    const BitmapHandle grid = LookupSkinImage(ImageId::MeterGrid);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->width, 99);
    ASSERT_EQ(grid->height, 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 99; ++x) {
            // Lines run along even columns and even rows, so only pixels with both coordinates odd
            // are dark: (1, 1) is ground, (2, 1) and (1, 2) are line. That leaves 49 * 5 = 245
            // ground pixels in the 99 by 11 grid.
            const bool line = x % 2 == 0 || y % 2 == 0;
            ASSERT_EQ(GetPixel(*grid, x, y), line ? Rgb(20, 93, 127) : Rgb(0, 73, 107))
                << x << "," << y;
        }
    }
    for (const ControlId id : {ControlId::LeftMeter, ControlId::RightMeter}) {
        const BitmapHandle meter = Static_GetImage(Control(id));
        // Each meter has to own its bitmap: a bar drawn into a shared one would also mark the
        // clean grid.
        EXPECT_NE(meter, grid) << "a copy, not the grid itself";
        EXPECT_EQ(meter->pixels, grid->pixels) << Number(id);
    }
    // The handles kept in skinWindows must be the bitmaps on screen, not equal copies, or drawing
    // through them would change nothing visible.
    EXPECT_EQ(Static_GetImage(Control(ControlId::LeftMeter)), skinWindows.leftMeter);
    EXPECT_EQ(Static_GetImage(Control(ControlId::RightMeter)), skinWindows.rightMeter);

    EXPECT_EQ(Static_GetImage(Control(ControlId::TitleDisplay))->pixels,
              MakeTextStrip("No file played", "")->pixels);
    EXPECT_EQ(Static_GetImage(Control(ControlId::OnTop)), LookupSkinImage(ImageId::AlwaysOnTop));
}

TEST_F(MainWindowTest, TrayIconKeepsTheTitleFromItsCreation) {
    NotifyIconData icon;
    ASSERT_TRUE(GetNotifyIcon(skinWindows.main, Number(ControlId::TrayIcon), icon));
    EXPECT_EQ(icon.tip, "Zolva Player");
    EXPECT_EQ(icon.flags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    EXPECT_EQ(icon.callbackMessage, kTrayCallbackMessage);
    ASSERT_NE(icon.icon, nullptr);
    EXPECT_EQ(icon.icon, LookupSkinImage(ImageId::TrayIcon));
    // A later title change must not reach the tip, so the icon is read a second time after it.
    SetWindowText(skinWindows.main, "Zolva Player (muted)");
    ASSERT_TRUE(GetNotifyIcon(skinWindows.main, Number(ControlId::TrayIcon), icon));
    EXPECT_EQ(icon.tip, "Zolva Player");
    // The window test above expects this title, so it is put back.
    SetWindowText(skinWindows.main, "Zolva Player");
}

TEST_F(MainWindowTest, TransportDrawsThroughTheInstalledCalls) {
    // These calls go through skinHooks rather than straight to the skin's functions, so the test
    // also proves that the hooks are filled in and lead to this window's controls.
    skinHooks.showTitle("Song", "3:45");
    EXPECT_EQ(Static_GetImage(Control(ControlId::TitleDisplay))->pixels,
              MakeTextStrip("Song", "3:45")->pixels);

    const ButtonImages& playPause = *ButtonImagesOf(Control(ControlId::PlayPause));
    const std::pair<PlayState, ButtonSlot> pictures[] = {{PlayState::Playing, ButtonSlot::Pressed},
                                                         {PlayState::Paused, ButtonSlot::Paused},
                                                         {PlayState::Stopped, ButtonSlot::Normal}};
    // Playing borrows the Pressed slot, while Paused has one of its own. Ending with Stopped
    // leaves the button on its Normal picture.
    for (const auto& [state, slot] : pictures) {
        skinHooks.showPlayState(state);
        EXPECT_EQ(Static_GetImage(Control(ControlId::PlayPause)), playPause.Slot(slot))
            << static_cast<int>(state);
    }

    skinHooks.showPositionPercent(100);
    // The full offset is 163, one less than the 176 - 12 = 164 by which the track is wider than
    // the knob.
    EXPECT_EQ(
        Static_GetImage(Control(ControlId::PositionFader))->pixels,
        ComposeFaderBar(DrawFaderTrack(176, 10), DrawFaderKnob(12, 8), 163, FaderAxis::Horizontal)
            .pixels);

    // One call must switch both loop buttons, each within its own picture set. Running true before
    // false leaves them unpressed.
    for (const bool pressed : {true, false}) {
        skinHooks.showLoop(pressed);
        for (const ControlId id : {ControlId::LoopLeft, ControlId::LoopRight}) {
            EXPECT_EQ(Static_GetImage(Control(id)),
                      ButtonImagesOf(Control(id))
                          ->Slot(pressed ? ButtonSlot::Pressed : ButtonSlot::Normal))
                << Number(id);
        }
    }
}

// Takes every waiting message and keeps the control events they produced.
std::vector<Notification> PollAll() {
    std::vector<Notification> produced;
    // Polling also carries the messages out, so callers that ignore the result still need the call
    // to bring the pictures up to date. The loop ends when nothing was taken; produced events of
    // other kinds are dropped.
    for (PollResult poll = PollMessage(); poll.taken; poll = PollMessage()) {
        if (poll.produced.kind == NotificationKind::Control) {
            produced.push_back(poll.produced);
        }
    }
    return produced;
}

TEST_F(MainWindowTest, ButtonWithItsTooltipFollowsMouseInput) {
    const WindowHandle stop = Control(ControlId::Stop);
    const ButtonImages& images = *ButtonImagesOf(stop);
    const Rect rect = GetWindowRect(stop);
    const Point centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Empties the queue first, so the event counts below include only this test's input.
    PollAll();

    SyntheticMouseMove(centre);
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Hover));
    SyntheticMouseButton(VK_LBUTTON, true);
    const std::vector<Notification> pressed = PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Pressed));
    // The click is reported on the press, exactly once, and the release after it brings back the
    // Normal picture although the pointer is still over the button.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].id, Number(ControlId::Stop));
    EXPECT_EQ(pressed[0].code, CN_LEFTCLICK);
    SyntheticMouseButton(VK_LBUTTON, false);
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Normal));

    // The second press of a double click shows no pressed picture and is no click.
    SyntheticDoubleClick(VK_LBUTTON);
    const std::vector<Notification> doubled = PollAll();
    // Two presses and two releases give only two events: the first press is the click, the second
    // the double click, and the releases add none.
    ASSERT_EQ(doubled.size(), 2u);
    EXPECT_EQ(doubled[0].code, CN_LEFTCLICK);
    EXPECT_EQ(doubled[1].code, CN_LEFTDOUBLECLICK);
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Normal));

    // Its tooltip still pops up for it.
    const auto made = std::find_if(skinWindows.tooltips.begin(), skinWindows.tooltips.end(),
                                   [](const auto& pair) { return pair.first == ControlId::Stop; });
    // Must come before made is dereferenced; end() has no tooltip to give.
    ASSERT_NE(made, skinWindows.tooltips.end());
    const WindowHandle tip = made->second;
    EXPECT_TRUE(Tooltip_Popup(tip, stop));

    // A point 40 pixels left of and above the button's corner is outside it. Leaving and coming
    // back is what brings the Hover picture again after a click.
    SyntheticMouseMove({rect.left - 40, rect.top - 40});
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Normal));
    SyntheticMouseMove(centre);
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Hover));
    // Leaves the pointer off the button, so the test ends with it at rest.
    SyntheticMouseMove({rect.left - 40, rect.top - 40});
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(ButtonSlot::Normal));
}

}  // namespace
