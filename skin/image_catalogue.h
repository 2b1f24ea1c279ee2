#pragma once
// The skin's carried pictures and the numbered images made from them.
//
// Every picture is carried inside the program and decoded each time an image is made from it,
// so one picture can back several images. Images that other parts reach by number live under
// an ImageId; making an image under a number in use releases the earlier one first. An image
// that a control still shows stays alive until the control lets it go.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "names/ids.h"
#include "platform/bitmap.h"

// The carried pictures, in catalogue order; each button set runs normal, hover, pressed.
enum class Picture : int {
    MainBackground,
    PlayNormal,    // the play symbol, shown while stopped
    PlayHover,     // hover while stopped
    PlayLit,       // pressed, and shown while playing
    PlayLitHover,  // hover while playing
    PauseNormal,   // shown while paused
    PauseHover,    // hover while paused
    OpenNormal,
    OpenHover,
    OpenPressed,
    PreviousNormal,
    PreviousHover,
    PreviousPressed,
    NextNormal,
    NextHover,
    NextPressed,
    StopNormal,
    StopHover,
    StopPressed,
    PlaylistTabNormal,
    PlaylistTabHover,
    PlaylistTabPressed,
    InfoTabNormal,
    InfoTabHover,
    InfoTabPressed,
    InfoButtonNormal,
    InfoButtonHover,
    InfoButtonPressed,
    RandomNormal,
    RandomHover,
    RandomPressed,
    MuteNormal,
    MuteHover,
    MutePressed,  // muted: the loudspeaker without its waves
    LoopNormal,
    LoopHover,
    LoopPressed,
    BalanceNormal,
    BalanceHover,
    BalancePressed,
    MinimizeNormal,
    MinimizeHover,
    MinimizePressed,
    TrayNormal,
    TrayHover,
    TrayPressed,
    CloseNormal,
    CloseHover,
    ClosePressed,
    OnTopOff,
    OnTopHover,
    OnTopOn,
    Banner,
    Mascot,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    DigitColon,
    DigitPoint,
    DigitBlank,
    PlaylistBackground,
    InfoBackground,
};
inline constexpr int kPictureCount = 69;

struct PictureEntry {
    Picture picture;
    std::string_view name;  // the file in skin/art, without ".png"
    int width;
    int height;
    std::string_view role;
};

// Every carried picture, indexed by Picture.
std::span<const PictureEntry> PictureCatalogue();
const PictureEntry& PictureInfo(Picture picture);
std::span<const unsigned char> PictureBytes(Picture picture);

// The tray icon file (16x16, 256 colours, with its mask) and the information document (RTF).
std::span<const unsigned char> TrayIconBytes();
std::span<const unsigned char> InfoDocument();

// Picture sets of the buttons, in slot order: the pictures that follow one another in the
// catalogue from the first, as each button's normal, hover and pressed pictures do.
using ButtonPictures = std::array<Picture, 3>;
template <std::size_t N>
constexpr std::array<Picture, N> PicturesFrom(Picture first) {
    std::array<Picture, N> set{};
    for (std::size_t i = 0; i < N; ++i) {
        set[i] = static_cast<Picture>(static_cast<int>(first) + static_cast<int>(i));
    }
    return set;
}
inline constexpr std::array<Picture, 6> kPlayPausePictures = PicturesFrom<6>(Picture::PlayNormal);
inline constexpr ButtonPictures kOpenPictures = PicturesFrom<3>(Picture::OpenNormal);
inline constexpr ButtonPictures kPreviousPictures = PicturesFrom<3>(Picture::PreviousNormal);
inline constexpr ButtonPictures kNextPictures = PicturesFrom<3>(Picture::NextNormal);
inline constexpr ButtonPictures kStopPictures = PicturesFrom<3>(Picture::StopNormal);
inline constexpr ButtonPictures kPlaylistTabPictures = PicturesFrom<3>(Picture::PlaylistTabNormal);
inline constexpr ButtonPictures kInfoTabPictures = PicturesFrom<3>(Picture::InfoTabNormal);
inline constexpr ButtonPictures kInfoButtonPictures = PicturesFrom<3>(Picture::InfoButtonNormal);
inline constexpr ButtonPictures kRandomPictures = PicturesFrom<3>(Picture::RandomNormal);
inline constexpr ButtonPictures kMutePictures = PicturesFrom<3>(Picture::MuteNormal);
inline constexpr ButtonPictures kLoopPictures = PicturesFrom<3>(Picture::LoopNormal);
inline constexpr ButtonPictures kBalancePictures = PicturesFrom<3>(Picture::BalanceNormal);
inline constexpr ButtonPictures kMinimizePictures = PicturesFrom<3>(Picture::MinimizeNormal);
inline constexpr ButtonPictures kTrayPictures = PicturesFrom<3>(Picture::TrayNormal);
inline constexpr ButtonPictures kClosePictures = PicturesFrom<3>(Picture::CloseNormal);
// The always-on-top control: off at rest, hover, on.
inline constexpr ButtonPictures kOnTopPictures = PicturesFrom<3>(Picture::OnTopOff);
static_assert(
    kPlayPausePictures[5] == Picture::PauseHover && kOpenPictures[2] == Picture::OpenPressed &&
        kPreviousPictures[2] == Picture::PreviousPressed &&
        kNextPictures[2] == Picture::NextPressed && kStopPictures[2] == Picture::StopPressed &&
        kPlaylistTabPictures[2] == Picture::PlaylistTabPressed &&
        kInfoTabPictures[2] == Picture::InfoTabPressed &&
        kInfoButtonPictures[2] == Picture::InfoButtonPressed &&
        kRandomPictures[2] == Picture::RandomPressed && kMutePictures[2] == Picture::MutePressed &&
        kLoopPictures[2] == Picture::LoopPressed &&
        kBalancePictures[2] == Picture::BalancePressed &&
        kMinimizePictures[2] == Picture::MinimizePressed &&
        kTrayPictures[2] == Picture::TrayPressed && kClosePictures[2] == Picture::ClosePressed &&
        kOnTopPictures[2] == Picture::OnTopOn,
    "each set ends on its button's own last picture");

// The picture for one character of the time text (' ', '.', ':', '0' to '9'); none otherwise.
std::optional<Picture> TimeDigitPicture(char c);

// Decodes a carried picture into a new image without a number; the caller keeps it. nullptr
// if decoding fails.
BitmapHandle DecodePicture(Picture picture);

// Makes an image under a number: the earlier image of that number is released first, then the
// picture is decoded. Returns the new image, or nullptr (and the number stays empty) if
// decoding fails.
BitmapHandle MakeSkinImage(ImageId id, Picture picture);
BitmapHandle MakeSkinImage(ImageId id, std::span<const unsigned char> png);
// The time digit picture for c under TimeDigitImage(c); nullptr for other characters.
BitmapHandle MakeTimeDigitImage(char c);
// The tray icon, with its mask, under ImageId::TrayIcon.
BitmapHandle MakeTrayIconImage();

// Puts an image the program drew (fader tracks and knobs, the meter grid) under a number,
// releasing the earlier one; an empty handle just releases.
void SetSkinImage(ImageId id, BitmapHandle image);
void ReleaseSkinImage(ImageId id);
// The image under a number, or nullptr.
BitmapHandle LookupSkinImage(ImageId id);
// Releases every numbered image (at exit).
void ReleaseAllSkinImages();
