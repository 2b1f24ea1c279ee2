#pragma once
// The MainWindow's controls as data: what each one is, where it sits, what it shows and its
// tooltip, in the order the window makes them. BuildMainWindow makes them from this table, so the
// tooltips are made in this order too; the faders' images and knobs are in the fader table
// (skin/fader_bar.h).

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>

#include "names/ids.h"
#include "skin/fader_bar.h"
#include "skin/image_catalogue.h"
#include "skin/toggle_button.h"

enum class ControlKind {
    ImageButton,      // normal, hover and pressed pictures
    ToggleButton,     // the same, following the PlayerState flag of its toggle kind
    PlayPauseButton,  // six pictures following the play state
    Picture,          // a picture control showing its one picture, decoded under its image
    TimeDigit,        // a picture control showing the digit image it names, shared by all digits
    Meter,            // a picture control showing a copy of the meter grid
    Fader,            // a FaderBar; see kFaders
    TitleDisplay,     // a picture control showing the title strip
};

// One picture as a set of one, for the controls that show a single picture.
template <Picture P>
inline constexpr std::array<Picture, 1> kOnePicture = {P};

struct MainWindowControl {
    ControlId id;
    ControlKind kind;
    int x;
    int y;
    // The size the control is created at. A picture control takes the size of each picture it
    // is given, so a few end up at their picture's size instead.
    int width;
    int height;
    // A button's pictures in slot order, or the one picture shown at start; empty for the
    // controls the program draws (meters, faders, title).
    std::span<const Picture> pictures = {};
    std::string_view tooltip = {};         // empty: no tooltip
    ToggleKind toggle = ToggleKind::None;  // a ToggleButton's flag
    ImageId image = ImageId::Background;   // the numbered image a Picture or TimeDigit shows
};

inline constexpr MainWindowControl kMainWindowControls[] = {
    // The buttons, each followed by its tooltip.
    {ControlId::PlayPause, ControlKind::PlayPauseButton, 94, 149, 52, 28, kPlayPausePictures,
     "Play/Pause"},
    {ControlId::Open, ControlKind::ImageButton, 177, 151, 31, 26, kOpenPictures, "Open file(s)"},
    {ControlId::Previous, ControlKind::ImageButton, 32, 151, 31, 26, kPreviousPictures,
     "Previous song"},
    {ControlId::Next, ControlKind::ImageButton, 146, 151, 31, 26, kNextPictures, "Next song"},
    {ControlId::Stop, ControlKind::ImageButton, 63, 151, 31, 26, kStopPictures, "Stop"},
    {ControlId::PlaylistTab, ControlKind::ImageButton, 232, 16, 8, 174, kPlaylistTabPictures,
     "Show playlist"},
    {ControlId::InfoButton, ControlKind::ImageButton, 12, 157, 20, 20, kInfoButtonPictures,
     "Show info"},
    {ControlId::InfoTab, ControlKind::ImageButton, 0, 16, 8, 164, kInfoTabPictures, "Show info"},
    {ControlId::Random, ControlKind::ToggleButton, 208, 157, 20, 20, kRandomPictures,
     "Random play order", ToggleKind::Random},
    {ControlId::Mute, ControlKind::ToggleButton, 12, 137, 15, 13, kMutePictures, "Mute",
     ToggleKind::Mute},
    {ControlId::LoopLeft, ControlKind::ToggleButton, 12, 123, 15, 13, kLoopPictures,
     "Loop playlist", ToggleKind::Loop},
    {ControlId::LoopRight, ControlKind::ToggleButton, 213, 123, 15, 13, kLoopPictures,
     "Loop playlist", ToggleKind::Loop},
    {ControlId::BalanceReset, ControlKind::ImageButton, 213, 137, 15, 13, kBalancePictures,
     "Balance reset"},
    {ControlId::Minimize, ControlKind::ImageButton, 200, 2, 12, 12, kMinimizePictures, "Minimize"},
    {ControlId::Tray, ControlKind::ImageButton, 213, 2, 12, 12, kTrayPictures, "Hide to SysTray"},
    {ControlId::Close, ControlKind::ImageButton, 226, 2, 12, 12, kClosePictures, "Close"},
    // The always-on-top control is a plain picture: the main loop tracks the mouse over it.
    {ControlId::OnTop, ControlKind::Picture, 0, 0, 16, 16, kOnePicture<Picture::OnTopOff>,
     "Always on the top On/Off", ToggleKind::None, ImageId::AlwaysOnTop},
    // The time display reads " 0:00.0" at start.
    {TimeDigit(0), ControlKind::TimeDigit, 13, 62, 18, 24, kOnePicture<Picture::DigitBlank>, "",
     ToggleKind::None, TimeDigitImage(' ')},
    {TimeDigit(1), ControlKind::TimeDigit, 31, 62, 18, 24, kOnePicture<Picture::Digit0>, "",
     ToggleKind::None, TimeDigitImage('0')},
    {TimeDigit(2), ControlKind::TimeDigit, 49, 62, 8, 24, kOnePicture<Picture::DigitColon>, "",
     ToggleKind::None, TimeDigitImage(':')},
    {TimeDigit(3), ControlKind::TimeDigit, 57, 62, 18, 24, kOnePicture<Picture::Digit0>, "",
     ToggleKind::None, TimeDigitImage('0')},
    {TimeDigit(4), ControlKind::TimeDigit, 75, 62, 18, 24, kOnePicture<Picture::Digit0>, "",
     ToggleKind::None, TimeDigitImage('0')},
    {TimeDigit(5), ControlKind::TimeDigit, 93, 62, 8, 24, kOnePicture<Picture::DigitPoint>, "",
     ToggleKind::None, TimeDigitImage('.')},
    {TimeDigit(6), ControlKind::TimeDigit, 101, 62, 18, 24, kOnePicture<Picture::Digit0>, "",
     ToggleKind::None, TimeDigitImage('0')},
    {ControlId::LeftMeter, ControlKind::Meter, 12, 112, 100, 11},
    {ControlId::RightMeter, ControlKind::Meter, 129, 112, 100, 11},
    // Each fader's tooltip follows its first draw.
    {ControlId::PositionFader, ControlKind::Fader, 32, 124, 176, 10, {}, "Current position"},
    {ControlId::VolumeFader, ControlKind::Fader, 32, 137, 85, 7, {}, "Volume"},
    {ControlId::BalanceFader, ControlKind::Fader, 123, 137, 85, 7, {}, "Balance"},
    {ControlId::TitleDisplay, ControlKind::TitleDisplay, 15, 18, 204, 16},
    {ControlId::Banner, ControlKind::Picture, 18, 1, 180, 14, kOnePicture<Picture::Banner>, "",
     ToggleKind::None, ImageId::Banner},
    {ControlId::Mascot, ControlKind::Picture, 125, 38, 60, 64, kOnePicture<Picture::Mascot>, "",
     ToggleKind::None, ImageId::Mascot},
};

// How many pictures a control of a kind carries.
constexpr std::size_t PictureCountOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::ImageButton:
        case ControlKind::ToggleButton:
            return std::tuple_size_v<ButtonPictures>;
        case ControlKind::PlayPauseButton:
            return kPlayPausePictures.size();
        case ControlKind::Picture:
        case ControlKind::TimeDigit:
            return 1;
        default:
            return 0;
    }
}

static_assert(
    [] {
        for (const MainWindowControl& control : kMainWindowControls) {
            if (control.pictures.size() != PictureCountOf(control.kind)) {
                return false;
            }
            const std::optional<Fader> fader = FaderOfControl(control.id);
            if ((control.kind == ControlKind::Fader) != fader.has_value() ||
                (fader && (LookOf(*fader).width != control.width ||
                           LookOf(*fader).height != control.height))) {
                return false;
            }
        }
        return true;
    }(),
    "each control of the MainWindow carries the pictures of its kind, each fader its look");
