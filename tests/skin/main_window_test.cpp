#include "skin/main_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "built_windows.h"
#include "platform/bitmap_draw.h"
#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/synthetic_input.h"
#include "platform/tooltip.h"
#include "platform/tray_icon.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/meter_bars.h"
#include "skin/text_strip.h"

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { BuildAllWindows(); }
    static void TearDownTestSuite() { DestroyAllWindows(); }
    void TearDown() override { playerState = PlayerState{}; }

    static WindowHandle Control(ControlId id) { return GetDlgItem(skinWindows.main, Number(id)); }
};

struct Place {
    ControlId id;
    int x, y, width, height;
    std::optional<Picture> picture;  // what it shows at start, when a carried picture
};

// Every control of the MainWindow where it sits at start, at the size of its picture.
const Place kPlaces[] = {
    {ControlId::PlayPause, 94, 149, 52, 28, Picture::PlayNormal},
    {ControlId::Open, 177, 151, 31, 26, Picture::OpenNormal},
    {ControlId::Previous, 32, 151, 31, 26, Picture::PreviousNormal},
    {ControlId::Next, 146, 151, 31, 26, Picture::NextNormal},
    {ControlId::Stop, 63, 151, 31, 26, Picture::StopNormal},
    {ControlId::PlaylistTab, 232, 16, 8, 164, Picture::PlaylistTabNormal},
    {ControlId::InfoButton, 12, 157, 20, 20, Picture::InfoButtonNormal},
    {ControlId::InfoTab, 0, 16, 8, 164, Picture::InfoTabNormal},
    {ControlId::Random, 208, 157, 20, 20, Picture::RandomNormal},
    {ControlId::Mute, 12, 137, 15, 13, Picture::MuteNormal},
    {ControlId::LoopLeft, 12, 123, 15, 13, Picture::LoopNormal},
    {ControlId::LoopRight, 213, 123, 15, 13, Picture::LoopNormal},
    {ControlId::BalanceReset, 213, 137, 15, 13, Picture::BalanceNormal},
    {ControlId::Minimize, 200, 2, 12, 12, Picture::MinimizeNormal},
    {ControlId::Tray, 213, 2, 12, 12, Picture::TrayNormal},
    {ControlId::Close, 226, 2, 12, 12, Picture::CloseNormal},
    {ControlId::OnTop, 0, 0, 16, 16, Picture::OnTopOff},
    {TimeDigit(0), 13, 62, 18, 24, Picture::DigitBlank},
    {TimeDigit(1), 31, 62, 18, 24, Picture::Digit0},
    {TimeDigit(2), 49, 62, 8, 24, Picture::DigitColon},
    {TimeDigit(3), 57, 62, 18, 24, Picture::Digit0},
    {TimeDigit(4), 75, 62, 18, 24, Picture::Digit0},
    {TimeDigit(5), 93, 62, 8, 24, Picture::DigitPoint},
    {TimeDigit(6), 101, 62, 18, 24, Picture::Digit0},
    {ControlId::LeftMeter, 12, 112, 99, 11, std::nullopt},
    {ControlId::RightMeter, 129, 112, 99, 11, std::nullopt},
    {ControlId::PositionFader, 32, 124, 176, 10, std::nullopt},
    {ControlId::VolumeFader, 32, 137, 85, 7, std::nullopt},
    {ControlId::BalanceFader, 123, 137, 85, 7, std::nullopt},
    {ControlId::TitleDisplay, 15, 18, 204, 16, std::nullopt},
    {ControlId::Banner, 18, 1, 180, 14, Picture::Banner},
    {ControlId::Mascot, 125, 38, 100, 72, Picture::Mascot},
};

TEST_F(MainWindowTest, IsAFramelessCentredWindowShownByTheFade) {
    const WindowHandle main = skinWindows.main;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetDlgCtrlID(main), Number(WindowId::Main));
    EXPECT_EQ(GetWindowText(main), "Zolva Player");
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 240) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 180) / 2;
    EXPECT_EQ(GetWindowRect(main), (Rect{left, top, left + 240, top + 180}));
    EXPECT_EQ(GetWindowStyle(main) & (WS_POPUP | WS_CHILD), WS_POPUP);
    EXPECT_EQ(GetWindowExStyle(main) & WS_EX_TOOLWINDOW, 0u);
    EXPECT_TRUE(IsWindowVisible(main));
}

TEST_F(MainWindowTest, EveryControlSitsWhereItsTableSaysAtThePictureSize) {
    for (const Place& place : kPlaces) {
        const WindowHandle control = Control(place.id);
        ASSERT_NE(control, nullptr) << Number(place.id);
        EXPECT_EQ(GetParent(control), skinWindows.main) << Number(place.id);
        EXPECT_EQ(ClientRectOf(control),
                  (Rect{place.x, place.y, place.x + place.width, place.y + place.height}))
            << Number(place.id);
        const BitmapHandle shown = Static_GetImage(control);
        ASSERT_NE(shown, nullptr) << Number(place.id);
        EXPECT_EQ(shown->width, place.width) << Number(place.id);
        EXPECT_EQ(shown->height, place.height) << Number(place.id);
        if (place.picture) {
            EXPECT_EQ(shown->pixels, DecodePicture(*place.picture)->pixels) << Number(place.id);
        }
    }
    EXPECT_EQ(skinWindows.banner, Control(ControlId::Banner));
    // The mascot takes clicks over its whole picture, not the size it was created with.
    EXPECT_EQ(ChildWindowFromPoint(skinWindows.main, {125 + 99, 38 + 71}),
              Control(ControlId::Mascot));
}

TEST_F(MainWindowTest, ButtonsCarryTheirWholePictureSetAndFollowTheirFlag) {
    struct ButtonSet {
        ControlId id;
        std::vector<Picture> pictures;
        int PlayerState::*flag;  // the flag a toggle follows; nullptr for the others
    };
    const ButtonSet sets[] = {
        {ControlId::PlayPause, {kPlayPausePictures.begin(), kPlayPausePictures.end()}, nullptr},
        {ControlId::Open, {kOpenPictures.begin(), kOpenPictures.end()}, nullptr},
        {ControlId::Previous, {kPreviousPictures.begin(), kPreviousPictures.end()}, nullptr},
        {ControlId::Next, {kNextPictures.begin(), kNextPictures.end()}, nullptr},
        {ControlId::Stop, {kStopPictures.begin(), kStopPictures.end()}, nullptr},
        {ControlId::PlaylistTab,
         {kPlaylistTabPictures.begin(), kPlaylistTabPictures.end()},
         nullptr},
        {ControlId::InfoButton, {kInfoButtonPictures.begin(), kInfoButtonPictures.end()}, nullptr},
        {ControlId::InfoTab, {kInfoTabPictures.begin(), kInfoTabPictures.end()}, nullptr},
        {ControlId::Random,
         {kRandomPictures.begin(), kRandomPictures.end()},
         &PlayerState::randomOrder},
        {ControlId::Mute, {kMutePictures.begin(), kMutePictures.end()}, &PlayerState::muted},
        {ControlId::LoopLeft,
         {kLoopPictures.begin(), kLoopPictures.end()},
         &PlayerState::loopPlaylist},
        {ControlId::LoopRight,
         {kLoopPictures.begin(), kLoopPictures.end()},
         &PlayerState::loopPlaylist},
        {ControlId::BalanceReset, {kBalancePictures.begin(), kBalancePictures.end()}, nullptr},
        {ControlId::Minimize, {kMinimizePictures.begin(), kMinimizePictures.end()}, nullptr},
        {ControlId::Tray, {kTrayPictures.begin(), kTrayPictures.end()}, nullptr},
        {ControlId::Close, {kClosePictures.begin(), kClosePictures.end()}, nullptr},
    };
    for (const ButtonSet& set : sets) {
        const WindowHandle control = Control(set.id);
        const ButtonImages* images = ButtonImagesOf(control);
        ASSERT_NE(images, nullptr) << Number(set.id);
        for (std::size_t i = 0; i < set.pictures.size(); ++i) {
            EXPECT_EQ(images->slots[i]->pixels, DecodePicture(set.pictures[i])->pixels)
                << Number(set.id) << " slot " << i + 1;
        }
        if (set.flag != nullptr) {
            playerState = PlayerState{};
            playerState.*set.flag = 1;
            SendMessage(control, WM_LBUTTONUP);
            EXPECT_EQ(Static_GetImage(control), images->Slot(3)) << Number(set.id);
            playerState.*set.flag = 0;
            SendMessage(control, WM_LBUTTONUP);
            EXPECT_EQ(Static_GetImage(control), images->Slot(1)) << Number(set.id);
        }
    }
    // The two loop buttons have sets of their own.
    EXPECT_NE(ButtonImagesOf(Control(ControlId::LoopLeft))->Slot(1),
              ButtonImagesOf(Control(ControlId::LoopRight))->Slot(1));
}

TEST_F(MainWindowTest, EachButtonAndFaderHasItsTooltipInCreationOrder) {
    const std::pair<ControlId, const char*> expected[] = {
        {ControlId::PlayPause, "Play/Pause"},
        {ControlId::Open, "Open file(s)"},
        {ControlId::Previous, "Previous song"},
        {ControlId::Next, "Next song"},
        {ControlId::Stop, "Stop"},
        {ControlId::PlaylistTab, "Show playlist"},
        {ControlId::InfoButton, "Show info"},
        {ControlId::InfoTab, "Show info"},
        {ControlId::Random, "Random play order"},
        {ControlId::Mute, "Mute"},
        {ControlId::LoopLeft, "Loop playlist"},
        {ControlId::LoopRight, "Loop playlist"},
        {ControlId::BalanceReset, "Balance reset"},
        {ControlId::Minimize, "Minimize"},
        {ControlId::Tray, "Hide to SysTray"},
        {ControlId::Close, "Close"},
        {ControlId::OnTop, "Always on the top On/Off"},
        {ControlId::PositionFader, "Current position"},
        {ControlId::VolumeFader, "Volume"},
        {ControlId::BalanceFader, "Balance"},
    };
    ASSERT_EQ(skinWindows.tooltips.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto [id, caption] = expected[i];
        const auto [madeFor, tip] = skinWindows.tooltips[i];
        EXPECT_EQ(madeFor, id) << i;
        EXPECT_EQ(GetParent(tip), skinWindows.main);
        // The tip shows exactly " caption " in the tooltip look.
        const WindowHandle reference =
            CreateWindowEx(0, WindowClass::Tooltip, "", WS_POPUP, 0, 0, 0, 0, skinWindows.main,
                           Number(ControlId::None));
        Tooltip_SetColors(reference, Rgb(255, 255, 255), Rgb(55, 126, 150));
        Tooltip_SetFrameColor(reference, Rgb(5, 24, 36));
        Tooltip_SetMaxWidth(reference, 200);
        SetWindowFont(reference, Font{"Arial", 9, false});
        Tooltip_AddTool(reference, Control(id), " " + std::string(caption) + " ");
        const BitmapHandle shown = Tooltip_Render(tip, Control(id));
        ASSERT_NE(shown, nullptr) << caption;
        EXPECT_EQ(shown->pixels, Tooltip_Render(reference, Control(id))->pixels) << caption;
        DestroyWindow(reference);
    }
}

TEST_F(MainWindowTest, FadersMeterAndTitleShowTheirStartPictures) {
    struct Fader {
        ControlId id;
        ImageId track, knob, working;
        int width, height, knobWidth, knobHeight, offset;
    };
    const Fader faders[] = {{ControlId::PositionFader, ImageId::PositionTrack,
                             ImageId::PositionKnob, ImageId::PositionWorking, 176, 10, 12, 8, 0},
                            {ControlId::VolumeFader, ImageId::VolumeTrack, ImageId::VolumeKnob,
                             ImageId::VolumeWorking, 85, 7, 12, 5, 54},
                            {ControlId::BalanceFader, ImageId::BalanceTrack, ImageId::BalanceKnob,
                             ImageId::BalanceWorking, 85, 7, 12, 5, 36}};
    for (const Fader& f : faders) {
        const Bitmap expected =
            ComposeFaderBar(DrawFaderTrack(f.width, f.height),
                            DrawFaderKnob(f.knobWidth, f.knobHeight), f.offset, kHorizontalAxis);
        EXPECT_EQ(Static_GetImage(Control(f.id))->pixels, expected.pixels) << Number(f.id);
        EXPECT_EQ(LookupSkinImage(f.working), Static_GetImage(Control(f.id))) << Number(f.id);
        EXPECT_EQ(LookupSkinImage(f.track)->pixels, DrawFaderTrack(f.width, f.height).pixels);
    }

    const BitmapHandle grid = LookupSkinImage(ImageId::MeterGrid);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->width, 99);
    ASSERT_EQ(grid->height, 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 99; ++x) {
            const bool line = x % 2 == 0 || y % 2 == 0;
            ASSERT_EQ(GetPixel(*grid, x, y), line ? Rgb(20, 93, 127) : Rgb(0, 73, 107))
                << x << "," << y;
        }
    }
    for (const ControlId id : {ControlId::LeftMeter, ControlId::RightMeter}) {
        const BitmapHandle meter = Static_GetImage(Control(id));
        EXPECT_NE(meter, grid) << "a copy, not the grid itself";
        EXPECT_EQ(meter->pixels, grid->pixels) << Number(id);
    }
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
    SetWindowText(skinWindows.main, "Zolva Player (muted)");
    ASSERT_TRUE(GetNotifyIcon(skinWindows.main, Number(ControlId::TrayIcon), icon));
    EXPECT_EQ(icon.tip, "Zolva Player");
    SetWindowText(skinWindows.main, "Zolva Player");
}

TEST_F(MainWindowTest, TransportDrawsThroughTheInstalledCalls) {
    skinHooks.showTitle("Song", "3:45");
    EXPECT_EQ(Static_GetImage(Control(ControlId::TitleDisplay))->pixels,
              MakeTextStrip("Song", "3:45")->pixels);

    const ButtonImages& playPause = *ButtonImagesOf(Control(ControlId::PlayPause));
    const std::pair<int, int> pictures[] = {
        {kPicturePlaying, 3}, {kPicturePaused, 5}, {kPictureStopped, 1}};
    for (const auto& [picture, slot] : pictures) {
        skinHooks.showPlayPausePicture(picture);
        EXPECT_EQ(Static_GetImage(Control(ControlId::PlayPause)), playPause.Slot(slot)) << picture;
    }

    skinHooks.drawPositionKnob(163);
    EXPECT_EQ(Static_GetImage(Control(ControlId::PositionFader))->pixels,
              ComposeFaderBar(DrawFaderTrack(176, 10), DrawFaderKnob(12, 8), 163, kHorizontalAxis)
                  .pixels);

    for (const bool pressed : {true, false}) {
        skinHooks.showLoopButtons(pressed);
        for (const ControlId id : {ControlId::LoopLeft, ControlId::LoopRight}) {
            EXPECT_EQ(Static_GetImage(Control(id)),
                      ButtonImagesOf(Control(id))->Slot(pressed ? 3 : 1))
                << Number(id);
        }
    }
}

// Takes every waiting message and keeps the control events they produced.
std::vector<Notification> PollAll() {
    std::vector<Notification> produced;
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
    PollAll();

    SyntheticMouseMove(centre);
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(2));
    SyntheticMouseButton(VK_LBUTTON, true);
    const std::vector<Notification> pressed = PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(3));
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].id, 6);
    EXPECT_EQ(pressed[0].code, CN_LEFTCLICK);
    SyntheticMouseButton(VK_LBUTTON, false);
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(1));

    // The second press of a double click shows no pressed picture and is no click.
    SyntheticDoubleClick(VK_LBUTTON);
    const std::vector<Notification> doubled = PollAll();
    ASSERT_EQ(doubled.size(), 2u);
    EXPECT_EQ(doubled[0].code, CN_LEFTCLICK);
    EXPECT_EQ(doubled[1].code, CN_LEFTDOUBLECLICK);
    EXPECT_EQ(Static_GetImage(stop), images.Slot(1));

    // Its tooltip still pops up for it.
    const WindowHandle tip = skinWindows.tooltips[4].second;
    EXPECT_TRUE(Tooltip_Popup(tip, stop));

    SyntheticMouseMove({rect.left - 40, rect.top - 40});
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(1));
    SyntheticMouseMove(centre);
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(2));
    SyntheticMouseMove({rect.left - 40, rect.top - 40});
    PollAll();
    EXPECT_EQ(Static_GetImage(stop), images.Slot(1));
}

}  // namespace
