#pragma once
// The names of the player's windows, controls, menu items and images, each with the number the
// program's design gives it. Any layer may include this header; it includes nothing of ours.
// Each kind is a type of its own, so that an image number cannot be passed where a control is
// meant; Number() gives the plain number where the platform layer takes one.

enum class WindowId : int {
    Main = 0,
    Playlist = 77,
    Info = 86,
};

enum class ControlId : int {
    None = -1,  // windows that no one looks up by number (tooltips)
    // The MainWindow's buttons.
    Previous = 4,
    Next = 5,
    Stop = 6,
    Open = 7,
    PlaylistTab = 12,
    InfoButton = 13,
    Random = 14,
    Mute = 15,
    LoopLeft = 16,
    LoopRight = 17,
    BalanceReset = 18,
    OnTop = 19,
    Minimize = 20,
    Tray = 21,
    Close = 22,
    PlayPause = 44,
    InfoTab = 61,
    // The MainWindow's displays and faders.
    LeftMeter = 24,
    RightMeter = 25,
    TrayIcon = 42,  // the notification area icon's own id
    VolumeFader = 50,
    BalanceFader = 54,
    PositionFader = 58,
    TitleDisplay = 70,
    Banner = 73,  // a press on it moves the MainWindow
    Mascot = 76,
    FirstTimeDigit = 501,  // the seven time digits: 501 to 507, left to right
    // The PlaylistWindow's.
    LeftListFader = 65,
    RightListFader = 69,
    HidePlaylistTab = 78,
    PlaylistList = 81,
    PlaylistPanel = 84,
    // The InfoWindow's.
    InfoPanel = 87,
    InfoText = 88,
};

// The time digit at position 0 to 6 of the time text.
constexpr ControlId TimeDigit(int position) {
    return static_cast<ControlId>(static_cast<int>(ControlId::FirstTimeDigit) + position);
}

enum class MenuItemId : int {
    Separator = 0,
    // The tray menu.
    About = 27,
    PlayPause = 28,
    Restart = 29,
    Stop = 30,
    Previous = 31,
    Next = 32,
    Random = 33,
    Exit = 34,
    // The playlist menu.
    AddSongs = 36,
    DeleteSong = 37,
    AddFolder = 38,
    ClearPlaylist = 39,
    SavePlaylist = 40,
    OpenPlaylist = 41,
};

enum class ImageId : int {
    Background = 0,  // each window's background in turn
    InfoTab = 3,     // the Show info tab's normal picture, also the playlist's hide tab
    TrayIcon = 43,
    MeterGrid = 46,  // the level meter's bare grid
    // Each fader: its track, its knob, and the working image that shows the knob on the track.
    VolumeTrack = 47,
    VolumeKnob = 48,
    VolumeWorking = 49,
    BalanceTrack = 51,
    BalanceKnob = 52,
    BalanceWorking = 53,
    PositionTrack = 55,
    PositionKnob = 56,
    PositionWorking = 57,
    LeftListTrack = 62,
    LeftListKnob = 63,
    LeftListWorking = 64,
    RightListTrack = 66,
    RightListKnob = 67,
    RightListWorking = 68,
    Banner = 74,
    Mascot = 75,
    AlwaysOnTop = 999,
    FirstTimeDigit = 600,  // a time digit picture: 600 + the character code it shows
};

// A time digit picture lives under 600 + the character code of the character it shows.
constexpr ImageId TimeDigitImage(char c) {
    return static_cast<ImageId>(static_cast<int>(ImageId::FirstTimeDigit) +
                                static_cast<unsigned char>(c));
}

constexpr int Number(WindowId id) {
    return static_cast<int>(id);
}
constexpr int Number(ControlId id) {
    return static_cast<int>(id);
}
constexpr int Number(MenuItemId id) {
    return static_cast<int>(id);
}
constexpr int Number(ImageId id) {
    return static_cast<int>(id);
}
