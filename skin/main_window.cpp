/*
 * Builds the main window from a table of controls. It opens a centred popup without showing it,
 * gives it the background image, then makes one control per table row, with shared images made
 * ahead of the rows that use them. The tray icon and playback's hooks follow, and only then does
 * the window fade in, already complete. Handles needed after the build are kept in skinWindows.
 */
#include "skin/main_window.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/mouse.h"
#include "platform/picture_control.h"
#include "platform/tray_icon.h"
#include "platform/window_animation.h"
#include "skin/fader_bar.h"
#include "skin/image_button.h"
#include "skin/install_skin_hooks.h"
#include "skin/main_window_layout.h"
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
    // Without an image the control is still made, just empty, and its handle is returned.
    if (control != nullptr && image != nullptr) {
        Static_SetImage(control, image);
    }
    return control;
}

// A button's pictures as the fixed set its maker takes; the table holds as many as its kind needs.
template <std::size_t N>
std::array<Picture, N> SetOf(std::span<const Picture> pictures) {
    std::array<Picture, N> set{};
    // Reads N pictures without looking at the span's length, so a row must carry at least three,
    // or six for Play/Pause.
    std::copy_n(pictures.begin(), N, set.begin());
    return set;
}

// The images several controls share, made just before the first of them: the thirteen digit
// pictures, and the meter grid with the two meter images copied from it.
void MakeSharedImages(ControlKind kind) {
    if (kind == ControlKind::TimeDigit) {
        for (const char c : std::string_view("0123456789.: ")) {
            MakeTimeDigitImage(c);
        }
    } else if (kind == ControlKind::Meter) {
        const auto grid = std::make_shared<Bitmap>(DrawMeterGrid());
        SetSkinImage(ImageId::MeterGrid, grid);
        // Each meter gets a Bitmap of its own instead of sharing the one stored under MeterGrid.
        skinWindows.leftMeter = std::make_shared<Bitmap>(*grid);
        skinWindows.rightMeter = std::make_shared<Bitmap>(*grid);
    }
}

// One control of the table, then its tooltip.
void CreateControl(WindowHandle window, const MainWindowControl& row) {
    switch (row.kind) {
        case ControlKind::ImageButton:
            CreateImageButton(window, SetOf<3>(row.pictures), row.id, row.x, row.y, row.width,
                              row.height);
            break;
        case ControlKind::ToggleButton:
            CreateToggleButton(window, SetOf<3>(row.pictures), row.id, row.x, row.y, row.width,
                               row.height, row.toggle);
            break;
        case ControlKind::PlayPauseButton:
            CreatePlayPauseButton(window, SetOf<6>(row.pictures), row.id, row.x, row.y, row.width,
                                  row.height);
            break;
        case ControlKind::Picture: {
            const WindowHandle control =
                CreatePicture(window, row.id, row.x, row.y, row.width, row.height,
                              MakeSkinImage(row.image, row.pictures[0]));
            // Only the banner's handle is kept; the other pictures are reached by their ids.
            if (row.id == ControlId::Banner) {
                skinWindows.banner = control;
            }
            break;
        }
        case ControlKind::TimeDigit:
            // The image is looked up, not made, so MakeSharedImages must have run for this kind
            // first. Several digit controls can show the same image.
            CreatePicture(window, row.id, row.x, row.y, row.width, row.height,
                          LookupSkinImage(row.image));
            break;
        case ControlKind::Meter:
            CreatePicture(
                window, row.id, row.x, row.y, row.width, row.height,
                row.id == ControlId::LeftMeter ? skinWindows.leftMeter : skinWindows.rightMeter);
            break;
        case ControlKind::Fader:
            // The optional is dereferenced unchecked: a Fader row must carry a control id listed
            // in kFaders. No size is passed, since that comes from the fader table.
            CreateFader(window, *FaderOfControl(row.id), row.x, row.y);
            break;
        case ControlKind::TitleDisplay:
            CreatePicture(window, row.id, row.x, row.y, row.width, row.height,
                          MakeTextStrip("No file played", ""));
            break;
    }
    if (!row.tooltip.empty()) {
        AddTooltip(row.id, row.tooltip);
    }
}

void AddTrayIcon(WindowHandle window) {
    NotifyIconData icon;
    icon.window = window;
    icon.id = Number(ControlId::TrayIcon);
    // The flags tell the shell which fields are filled in: the callback message, the icon and the
    // tip. The tip is the window's title at this moment.
    icon.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.callbackMessage = kTrayCallbackMessage;
    icon.icon = MakeTrayIconImage();
    icon.tip = GetWindowText(window);
    Shell_NotifyIcon(NIM_ADD, icon);
}

}  // namespace

void BuildMainWindow() {
    // Half of what the window leaves free goes on each side: a 400-pixel window on a 1920-pixel
    // screen would start at 760.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - kMainWindowWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kMainWindowHeight) / 2;
    const WindowHandle window =
        CreateWindowEx(0, WindowClass::Popup, "Zolva Player", WS_POPUP, x, y, kMainWindowWidth,
                       kMainWindowHeight, nullptr, Number(WindowId::Main));
    if (window == nullptr) {
        return;
    }
    // Stored before the controls are made; the title hook reads it later.
    skinWindows.main = window;
    SetClassBackgroundPattern(window, MakeSkinImage(ImageId::Background, Picture::MainBackground));
    InvalidateRect(window);

    std::optional<ControlKind> previous;
    for (const MainWindowControl& row : kMainWindowControls) {
        // Shared images are made when the kind changes, and the empty optional makes the first row
        // count as a change. Rows of TimeDigit, TimeDigit, Meter trigger it at the first and
        // third. Rows of one kind must therefore stand together: a second run of Meter rows would
        // replace both meter images while earlier controls still showed the old ones.
        if (row.kind != previous) {
            MakeSharedImages(row.kind);
            previous = row.kind;
        }
        CreateControl(window, row);
    }
    AddTrayIcon(window);
    InstallSkinHooks();

    // The window was created without WS_VISIBLE, so this one-second blend is what first shows it,
    // and it activates the window too.
    AnimateWindow(window, 1000, AW_BLEND | AW_ACTIVATE);
}
