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
WindowHandle CreatePicture(WindowHandle parent, int controlId, int x, int y, int width, int height,
                           const BitmapHandle& image) {
    const WindowHandle control =
        CreateWindowEx(0, WindowClass::Static, "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, width,
                       height, parent, controlId);
    if (control != nullptr && image != nullptr) {
        Static_SetImage(control, image);
    }
    return control;
}

void CreateButtons(WindowHandle window) {
    CreatePlayPauseButton(window, kPlayPausePictures, 44, 94, 149, 52, 28);
    AddTooltip(44, "Play/Pause");
    CreateImageButton(window, kOpenPictures, 7, 177, 151, 31, 26);
    AddTooltip(7, "Open file(s)");
    CreateImageButton(window, kPreviousPictures, 4, 32, 151, 31, 26);
    AddTooltip(4, "Previous song");
    CreateImageButton(window, kNextPictures, 5, 146, 151, 31, 26);
    AddTooltip(5, "Next song");
    CreateImageButton(window, kStopPictures, 6, 63, 151, 31, 26);
    AddTooltip(6, "Stop");
    CreateImageButton(window, kPlaylistTabPictures, 12, 232, 16, 8, 174);
    AddTooltip(12, "Show playlist");
    CreateImageButton(window, kInfoButtonPictures, 13, 12, 157, 20, 20);
    AddTooltip(13, "Show info");
    CreateImageButton(window, kInfoTabPictures, 61, 0, 16, 8, 164);
    AddTooltip(61, "Show info");
    CreateToggleButton(window, kRandomPictures, 14, 208, 157, 20, 20, kRandomToggle);
    AddTooltip(14, "Random play order");
    CreateToggleButton(window, kMutePictures, 15, 12, 137, 15, 13, kMuteToggle);
    AddTooltip(15, "Mute");
    CreateToggleButton(window, kLoopPictures, 16, 12, 123, 15, 13, kLoopToggle);
    AddTooltip(16, "Loop playlist");
    CreateToggleButton(window, kLoopPictures, 17, 213, 123, 15, 13, kLoopToggle);
    AddTooltip(17, "Loop playlist");
    CreateImageButton(window, kBalancePictures, 18, 213, 137, 15, 13);
    AddTooltip(18, "Balance reset");
    CreateImageButton(window, kMinimizePictures, 20, 200, 2, 12, 12);
    AddTooltip(20, "Minimize");
    CreateImageButton(window, kTrayPictures, 21, 213, 2, 12, 12);
    AddTooltip(21, "Hide to SysTray");
    CreateImageButton(window, kClosePictures, 22, 226, 2, 12, 12);
    AddTooltip(22, "Close");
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
    int controlId = 501;
    for (const Digit& digit : kDigits) {
        CreatePicture(window, controlId++, digit.x, 62, digit.width, 24,
                      LookupSkinImage(TimeDigitImageId(digit.shown)));
    }
}

void CreateLevelMeter(WindowHandle window) {
    const auto grid = std::make_shared<Bitmap>(DrawMeterGrid());
    SetSkinImage(kMeterGridImage, grid);
    skinWindows.leftMeter = std::make_shared<Bitmap>(*grid);
    skinWindows.rightMeter = std::make_shared<Bitmap>(*grid);
    CreatePicture(window, 24, 12, 112, 100, 11, skinWindows.leftMeter);
    CreatePicture(window, 25, 129, 112, 100, 11, skinWindows.rightMeter);
}

void CreateFaders(WindowHandle window) {
    CreateFaderBar(window, 55, 56, 58, 176, 10, 12, 8, 32, 124);
    DrawFaderBar(55, 56, 57, 58, 0, kHorizontalAxis);
    AddTooltip(58, "Current position");
    CreateFaderBar(window, 47, 48, 50, 85, 7, 12, 5, 32, 137);
    DrawFaderBar(47, 48, 49, 50, PixelForValue(75, 100, 73), kHorizontalAxis);
    AddTooltip(50, "Volume");
    CreateFaderBar(window, 51, 52, 54, 85, 7, 12, 5, 123, 137);
    DrawFaderBar(51, 52, 53, 54, PixelForValue(101, 200, 73), kHorizontalAxis);
    AddTooltip(54, "Balance");
}

void AddTrayIcon(WindowHandle window) {
    NotifyIconData icon;
    icon.window = window;
    icon.id = kTrayIconId;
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
                       kMainWindowHeight, nullptr, kMainWindowId);
    if (window == nullptr) {
        return;
    }
    skinWindows.main = window;
    SetClassBackgroundPattern(window, MakeSkinImage(kBackgroundImage, Picture::MainBackground));
    InvalidateRect(window);

    CreateButtons(window);
    CreatePicture(window, 19, 0, 0, 16, 16, MakeSkinImage(kAlwaysOnTopImage, Picture::OnTopOff));
    AddTooltip(19, "Always on the top On/Off");
    CreateTimeDisplay(window);
    CreateLevelMeter(window);
    CreateFaders(window);

    CreatePicture(window, kTitleDisplayId, 15, 18, 204, 16, MakeTextStrip("No file played", ""));
    skinWindows.banner =
        CreatePicture(window, 73, 18, 1, 180, 14, MakeSkinImage(kBannerImage, Picture::Banner));
    CreatePicture(window, 76, 125, 38, 60, 64, MakeSkinImage(kMascotImage, Picture::Mascot));
    AddTrayIcon(window);
    InstallSkinHooks();

    AnimateWindow(window, 1000, AW_BLEND | AW_ACTIVATE);
}
