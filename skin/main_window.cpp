#include "skin/main_window.h"

#include <memory>
#include <string_view>

#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/tray_icon.h"
#include "platform/window_animation.h"
#include "playback/fader_scale.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/install_skin_hooks.h"
#include "skin/meter_bars.h"
#include "skin/play_pause_button.h"
#include "skin/text_strip.h"
#include "skin/toggle_button.h"
#include "skin/tooltip.h"
#include "skin/windows.h"

namespace {

// A picture control showing image, created at the given size (it takes the image's size).
WindowHandle CreatePicture(WindowHandle parent, ControlId controlId, int x, int y, int width,
                           int height, const BitmapHandle& image) {
    const WindowHandle control =
        CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, width,
                       height, parent, Number(controlId));
    if (control != nullptr && image != nullptr) {
        Static_SetImage(control, image);
    }
    return control;
}

void CreateButtons(WindowHandle window) {
    CreatePlayPauseButton(window, kPlayPausePictures, ControlId::PlayPause, 94, 149, 52, 28);
    AddTooltip(ControlId::PlayPause, "Play/Pause");
    CreateImageButton(window, kOpenPictures, ControlId::Open, 177, 151, 31, 26);
    AddTooltip(ControlId::Open, "Open file(s)");
    CreateImageButton(window, kPreviousPictures, ControlId::Previous, 32, 151, 31, 26);
    AddTooltip(ControlId::Previous, "Previous song");
    CreateImageButton(window, kNextPictures, ControlId::Next, 146, 151, 31, 26);
    AddTooltip(ControlId::Next, "Next song");
    CreateImageButton(window, kStopPictures, ControlId::Stop, 63, 151, 31, 26);
    AddTooltip(ControlId::Stop, "Stop");
    CreateImageButton(window, kPlaylistTabPictures, ControlId::PlaylistTab, 232, 16, 8, 174);
    AddTooltip(ControlId::PlaylistTab, "Show playlist");
    CreateImageButton(window, kInfoButtonPictures, ControlId::InfoButton, 12, 157, 20, 20);
    AddTooltip(ControlId::InfoButton, "Show info");
    CreateImageButton(window, kInfoTabPictures, ControlId::InfoTab, 0, 16, 8, 164);
    AddTooltip(ControlId::InfoTab, "Show info");
    CreateToggleButton(window, kRandomPictures, ControlId::Random, 208, 157, 20, 20, kRandomToggle);
    AddTooltip(ControlId::Random, "Random play order");
    CreateToggleButton(window, kMutePictures, ControlId::Mute, 12, 137, 15, 13, kMuteToggle);
    AddTooltip(ControlId::Mute, "Mute");
    CreateToggleButton(window, kLoopPictures, ControlId::LoopLeft, 12, 123, 15, 13, kLoopToggle);
    AddTooltip(ControlId::LoopLeft, "Loop playlist");
    CreateToggleButton(window, kLoopPictures, ControlId::LoopRight, 213, 123, 15, 13, kLoopToggle);
    AddTooltip(ControlId::LoopRight, "Loop playlist");
    CreateImageButton(window, kBalancePictures, ControlId::BalanceReset, 213, 137, 15, 13);
    AddTooltip(ControlId::BalanceReset, "Balance reset");
    CreateImageButton(window, kMinimizePictures, ControlId::Minimize, 200, 2, 12, 12);
    AddTooltip(ControlId::Minimize, "Minimize");
    CreateImageButton(window, kTrayPictures, ControlId::Tray, 213, 2, 12, 12);
    AddTooltip(ControlId::Tray, "Hide to SysTray");
    CreateImageButton(window, kClosePictures, ControlId::Close, 226, 2, 12, 12);
    AddTooltip(ControlId::Close, "Close");
}

void CreateTimeDisplay(WindowHandle window) {
    for (const char c : std::string_view("0123456789.: ")) {
        MakeTimeDigitImage(c);
    }
    struct Digit {
        int x;
        int width;
        char shown;
    };
    static constexpr Digit kDigits[] = {{13, 18, ' '}, {31, 18, '0'}, {49, 8, ':'},  {57, 18, '0'},
                                        {75, 18, '0'}, {93, 8, '.'},  {101, 18, '0'}};
    int position = 0;
    for (const Digit& digit : kDigits) {
        CreatePicture(window, TimeDigit(position++), digit.x, 62, digit.width, 24,
                      LookupSkinImage(TimeDigitImage(digit.shown)));
    }
}

void CreateLevelMeter(WindowHandle window) {
    const auto grid = std::make_shared<Bitmap>(DrawMeterGrid());
    SetSkinImage(ImageId::MeterGrid, grid);
    skinWindows.leftMeter = std::make_shared<Bitmap>(*grid);
    skinWindows.rightMeter = std::make_shared<Bitmap>(*grid);
    CreatePicture(window, ControlId::LeftMeter, 12, 112, 100, 11, skinWindows.leftMeter);
    CreatePicture(window, ControlId::RightMeter, 129, 112, 100, 11, skinWindows.rightMeter);
}

void CreateFaders(WindowHandle window) {
    CreateFaderBar(window, ImageId::PositionTrack, ImageId::PositionKnob, ControlId::PositionFader,
                   176, 10, 12, 8, 32, 124);
    DrawFaderBar(ImageId::PositionTrack, ImageId::PositionKnob, ImageId::PositionWorking,
                 ControlId::PositionFader, 0, kHorizontalAxis);
    AddTooltip(ControlId::PositionFader, "Current position");
    CreateFaderBar(window, ImageId::VolumeTrack, ImageId::VolumeKnob, ControlId::VolumeFader, 85, 7,
                   12, 5, 32, 137);
    DrawFaderBar(ImageId::VolumeTrack, ImageId::VolumeKnob, ImageId::VolumeWorking,
                 ControlId::VolumeFader, PixelForValue(75, 100, 73), kHorizontalAxis);
    AddTooltip(ControlId::VolumeFader, "Volume");
    CreateFaderBar(window, ImageId::BalanceTrack, ImageId::BalanceKnob, ControlId::BalanceFader, 85,
                   7, 12, 5, 123, 137);
    DrawFaderBar(ImageId::BalanceTrack, ImageId::BalanceKnob, ImageId::BalanceWorking,
                 ControlId::BalanceFader, PixelForValue(101, 200, 73), kHorizontalAxis);
    AddTooltip(ControlId::BalanceFader, "Balance");
}

void AddTrayIcon(WindowHandle window) {
    NotifyIconData icon;
    icon.window = window;
    icon.id = Number(ControlId::TrayIcon);
    icon.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.callbackMessage = kTrayCallbackMessage;
    icon.icon = MakeTrayIconImage();
    icon.tip = GetWindowText(window);
    Shell_NotifyIcon(NIM_ADD, icon);
}

}  // namespace

void BuildMainWindow() {
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kMainWindowWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kMainWindowHeight) / 2;
    const WindowHandle window =
        CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP, x, y, kMainWindowWidth,
                       kMainWindowHeight, nullptr, Number(WindowId::Main));
    if (window == nullptr) {
        return;
    }
    skinWindows.main = window;
    SetClassBackgroundPattern(window, MakeSkinImage(ImageId::Background, Picture::MainBackground));
    InvalidateRect(window);

    CreateButtons(window);
    CreatePicture(window, ControlId::OnTop, 0, 0, 16, 16,
                  MakeSkinImage(ImageId::AlwaysOnTop, Picture::OnTopOff));
    AddTooltip(ControlId::OnTop, "Always on the top On/Off");
    CreateTimeDisplay(window);
    CreateLevelMeter(window);
    CreateFaders(window);

    CreatePicture(window, ControlId::TitleDisplay, 15, 18, 204, 16,
                  MakeTextStrip("No file played", ""));
    skinWindows.banner = CreatePicture(window, ControlId::Banner, 18, 1, 180, 14,
                                       MakeSkinImage(ImageId::Banner, Picture::Banner));
    CreatePicture(window, ControlId::Mascot, 125, 38, 60, 64,
                  MakeSkinImage(ImageId::Mascot, Picture::Mascot));
    AddTrayIcon(window);
    InstallSkinHooks();

    AnimateWindow(window, 1000, AW_BLEND | AW_ACTIVATE);
}
