#pragma once
// The one table of the player's commands. Every way a user acts names a row of it: a control's
// click, a menu item, the tray icon, a close request, a mouse gesture the tick watches, a request
// of the desktop's media controls, a key (shell/dispatch.h holds the tables from each input to
// its command). A row has a name, its procedure and what it takes: nothing, or one value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class CommandId {
    PreviousSong,
    NextSong,
    RandomSong,
    PlayPause,
    Play,   // PlayPause unless playing
    Pause,  // PlayPause while playing
    StopPlayback,
    StopEvenPaused,  // the desktop's Stop: from Paused too
    RestartPlayback,
    PlaySelectedRow,
    SeekBy,       // takes microseconds, back or forward from where playback is
    SeekInTrack,  // takes a track and microseconds into it
    SetVolume,    // takes a volume, 0-100
    ToggleMute,
    ResetBalance,
    ToggleRandom,
    SetRandom,  // takes on or off
    ToggleLoop,
    SetLoop,  // takes on or off
    AddSongs,
    AddFolder,
    DeleteSong,
    ClearPlaylist,
    SavePlaylist,
    OpenPlaylist,
    ShowPlaylist,
    HidePlaylist,
    ToggleInfo,
    AboutPlayer,
    ToggleAlwaysOnTop,
    MinimizePlayer,
    HideToTray,
    RestoreWindow,
    RaiseWindow,  // restored, in front of other windows and active
    OpenTrayMenu,
    OpenPlaylistMenu,
    OpenMakerPage,
    OpenMakerHome,
    Shutdown,
};

// What a command takes besides its name.
enum class Takes { Nothing, Microseconds, TrackPosition, Volume, OnOff };

struct CommandValue {
    std::int64_t number = 0;  // microseconds, a volume, or 1 for on and 0 for off
    std::string track;        // the track a position is in
};

struct CommandRequest {
    CommandId id;
    CommandValue value;
};

struct CommandRow {
    CommandId id;
    std::string_view name;
    Takes takes;
    void (*run)(const CommandValue& value);
};

// Every row, one per CommandId in the enum's order.
std::span<const CommandRow> Commands();
const CommandRow& RowOf(CommandId id);
// The row of a name; none for a name no row has.
std::optional<CommandId> CommandNamed(std::string_view name);

// Runs the command to completion.
void RunCommand(const CommandRequest& request);
inline void RunCommand(CommandId id) {
    RunCommand({id, {}});
}
