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
    SeekBy,         // takes microseconds, back or forward from where playback is
    SeekWithin,     // the same, kept within the track as a drag of the position fader would
    SeekInTrack,    // takes a track and microseconds into it
    SeekToPercent,  // takes a percent of the track, as the position fader's release
    SetVolume,      // takes a volume, 0-100
    StepVolume,     // takes a step, up or down from the volume now
    ToggleMute,
    ResetBalance,
    SetBalance,  // takes a balance, 0-200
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
    TogglePlaylist,
    ScrollList,  // takes the row to show at the top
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
enum class Takes { Nothing, Microseconds, TrackPosition, Percent, Volume, Balance, OnOff, Row };

struct CommandValue {
    std::int64_t number = 0;  // microseconds, a percent, a volume or balance, a row, 1 on, 0 off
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
