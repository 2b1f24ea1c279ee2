/*
 * Holds the player's command table and runs commands from it. A request names a CommandId and
 * carries a CommandValue; RunCommand finds the row by using the id as an index and calls the row's
 * procedure with that value. Procedures that need a value, a condition or several calls have a
 * small function here, while the others are wrapped by the Plain template. Because the id is the
 * index, the table must follow the enum's order, which a compile-time check enforces.
 */
#include "shell/commands.h"

#include <string_view>

#include "platform/mouse.h"
#include "platform/shell_execute.h"
#include "platform/window.h"
#include "playback/navigation.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playback/transport.h"
#include "playback/volume.h"
#include "shell/add_songs.h"
#include "shell/fader_drag.h"
#include "shell/media_controls_binding.h"
#include "shell/menus.h"
#include "shell/open_playlist.h"
#include "shell/playlist_edits.h"
#include "shell/save_playlist.h"
#include "shell/window_arrangement.h"
#include "skin/maker_site.h"
#include "skin/windows.h"

namespace {

void OpenAddress(std::string_view address) {
    ShellExecute(skinWindows.main, "open", address, "", "", SW_SHOWNORMAL);
}

// The procedures of the rows that are more than one call.

void Play(const CommandValue&) {
    // PlayPause is a toggle, so calling it while playing would pause; the test makes a repeated
    // Play harmless to running music.
    if (!IsPlaying()) {
        PlayPause();
    }
}

void Pause(const CommandValue&) {
    // The mirror of Play: without the test, a Pause sent while already paused would start the
    // music again.
    if (IsPlaying()) {
        PlayPause();
    }
}

// Past the track's end the next song starts, as the desktop's media controls ask.
void SeekBy(const CommandValue& value) {
    if (!SeekToMicroseconds(PlaybackMicrosecondsPlus(value.number))) {
        NextSong();
    }
}

void SeekWithin(const CommandValue& value) {
    SeekWithinTrack(value.number);
}

void SeekToPercentOf(const CommandValue& value) {
    // The value field is 64 bits wide because microseconds share it with percents, volumes,
    // balances and rows; those smaller values are narrowed to int just before the call.
    SeekToPercent(static_cast<int>(value.number));
}

void StepVolumeBy(const CommandValue& value) {
    // The step is signed: 5 raises the volume and -5 lowers it.
    StepVolume(static_cast<int>(value.number));
}

void SetBalanceTo(const CommandValue& value) {
    SetBalance(static_cast<int>(value.number));
}

void TogglePlaylist(const CommandValue&) {
    // Asks the current arrangement at the moment of the call instead of keeping a flag of its own,
    // so it stays right when the playlist was shown or hidden by another command.
    if (Arrangement().playlistShown) {
        HidePlaylist();
    } else {
        ShowPlaylist();
    }
}

void ScrollList(const CommandValue& value) {
    ScrollListToRow(static_cast<int>(value.number));
}

void SeekInTrackOf(const CommandValue& value) {
    SeekInTrack(value.track, value.number);
}

void SetVolumeTo(const CommandValue& value) {
    SetVolume(static_cast<int>(value.number));
}

void SetRandom(const CommandValue& value) {
    // Makes an absolute setting out of a toggle. With random order on, a request of 1 compares
    // true with true and returns, while 0 compares true with false and goes on to toggle. Any
    // number other than 0 counts as on.
    if (playerState.randomOrder == (value.number != 0)) {
        return;
    }
    ToggleRandom();
}

void SetLoop(const CommandValue& value) {
    // The same idea as in SetRandom with the test turned round: it toggles only when the present
    // state differs from the requested one.
    if (playerState.loopPlaylist != (value.number != 0)) {
        ToggleLoop();
    }
}

void AboutPlayer(const CommandValue&) {
    // The window is brought to its normal state first, so that the info is toggled on a window
    // that is not minimized.
    SetNormalState(skinWindows.main);
    ToggleInfo();
}

void RestoreWindow(const CommandValue&) {
    SetNormalState(skinWindows.main);
}

// Restoring shows a minimized window; one that is covered comes to the front too.
void RaiseWindow(const CommandValue&) {
    SetNormalState(skinWindows.main);
    SetForegroundWindow(skinWindows.main);
}

void OpenTrayMenu(const CommandValue&) {
    // The menu opens where the pointer is when the command runs, not at a position carried by the
    // request.
    OpenPopupMenu(playerMenus.tray, GetCursorPos());
}

void OpenPlaylistMenu(const CommandValue&) {
    OpenPopupMenu(playerMenus.playlist, GetCursorPos());
}

void OpenMakerPage(const CommandValue&) {
    OpenAddress(kMakerPageLink);
}

void OpenMakerHome(const CommandValue&) {
    OpenAddress(kMakerHomeLink);
}

// A command that takes nothing: the program's procedure of that name.
template <void (*Procedure)()>
void Plain(const CommandValue&) {
    // The procedure is a template argument, so each use yields a separate function with the
    // signature that CommandRow::run needs; the value is ignored.
    Procedure();
}

// A new command needs its row at the same position as its name in the enum: SeekBy is the name at
// index 10, so its row is at index 10. The Takes column tells callers which value to supply; it
// does not convert or check anything by itself.
constexpr CommandRow kRows[] = {
    {CommandId::PreviousSong, "previous", Takes::Nothing, Plain<PreviousSong>},
    {CommandId::NextSong, "next", Takes::Nothing, Plain<NextSong>},
    {CommandId::RandomSong, "random-song", Takes::Nothing, Plain<RandomSong>},
    {CommandId::PlayPause, "play-pause", Takes::Nothing, Plain<PlayPause>},
    {CommandId::Play, "play", Takes::Nothing, Play},
    {CommandId::Pause, "pause", Takes::Nothing, Pause},
    {CommandId::StopPlayback, "stop", Takes::Nothing, Plain<StopPlayback>},
    {CommandId::StopEvenPaused, "stop-even-paused", Takes::Nothing, Plain<StopEvenPaused>},
    {CommandId::RestartPlayback, "restart", Takes::Nothing, Plain<RestartPlayback>},
    {CommandId::PlaySelectedRow, "play-selected", Takes::Nothing, Plain<PlaySelectedRow>},
    {CommandId::SeekBy, "seek-by", Takes::Microseconds, SeekBy},
    {CommandId::SeekWithin, "seek-within", Takes::Microseconds, SeekWithin},
    {CommandId::SeekInTrack, "seek-in-track", Takes::TrackPosition, SeekInTrackOf},
    {CommandId::SeekToPercent, "seek-to-percent", Takes::Percent, SeekToPercentOf},
    {CommandId::SetVolume, "volume", Takes::Volume, SetVolumeTo},
    {CommandId::StepVolume, "volume-by", Takes::Volume, StepVolumeBy},
    {CommandId::ToggleMute, "mute", Takes::Nothing, Plain<ToggleMute>},
    {CommandId::ResetBalance, "balance-reset", Takes::Nothing, Plain<ResetBalance>},
    {CommandId::SetBalance, "balance", Takes::Balance, SetBalanceTo},
    {CommandId::ToggleRandom, "random", Takes::Nothing, Plain<ToggleRandom>},
    {CommandId::SetRandom, "set-random", Takes::OnOff, SetRandom},
    {CommandId::ToggleLoop, "loop", Takes::Nothing, Plain<ToggleLoop>},
    {CommandId::SetLoop, "set-loop", Takes::OnOff, SetLoop},
    {CommandId::AddSongs, "add-songs", Takes::Nothing, Plain<AddSongs>},
    {CommandId::AddFolder, "add-folder", Takes::Nothing, Plain<AddFolder>},
    {CommandId::DeleteSong, "delete-song", Takes::Nothing, Plain<DeleteSong>},
    {CommandId::ClearPlaylist, "clear-playlist", Takes::Nothing, Plain<ClearPlaylist>},
    {CommandId::SavePlaylist, "save-playlist", Takes::Nothing, Plain<SavePlaylist>},
    {CommandId::OpenPlaylist, "open-playlist", Takes::Nothing, Plain<OpenPlaylist>},
    {CommandId::ShowPlaylist, "show-playlist", Takes::Nothing, Plain<ShowPlaylist>},
    {CommandId::HidePlaylist, "hide-playlist", Takes::Nothing, Plain<HidePlaylist>},
    {CommandId::TogglePlaylist, "playlist", Takes::Nothing, TogglePlaylist},
    {CommandId::ScrollList, "scroll-list", Takes::Row, ScrollList},
    {CommandId::ToggleInfo, "info", Takes::Nothing, Plain<ToggleInfo>},
    {CommandId::AboutPlayer, "about", Takes::Nothing, AboutPlayer},
    {CommandId::ToggleAlwaysOnTop, "on-top", Takes::Nothing, Plain<ToggleAlwaysOnTop>},
    {CommandId::MinimizePlayer, "minimize", Takes::Nothing, Plain<MinimizePlayer>},
    {CommandId::HideToTray, "hide-to-tray", Takes::Nothing, Plain<HideToTray>},
    {CommandId::RestoreWindow, "restore", Takes::Nothing, RestoreWindow},
    {CommandId::RaiseWindow, "raise", Takes::Nothing, RaiseWindow},
    {CommandId::OpenTrayMenu, "tray-menu", Takes::Nothing, OpenTrayMenu},
    {CommandId::OpenPlaylistMenu, "playlist-menu", Takes::Nothing, OpenPlaylistMenu},
    {CommandId::OpenMakerPage, "maker-page", Takes::Nothing, OpenMakerPage},
    {CommandId::OpenMakerHome, "maker-home", Takes::Nothing, OpenMakerHome},
    {CommandId::Shutdown, "quit", Takes::Nothing, Plain<ShutdownPlayback>},
};

// The loop catches rows that are swapped or missing in the middle. The last comparison catches
// rows missing at the end, where the remaining ids would still match their indexes. It uses
// Shutdown as the highest id, so Shutdown has to stay the last name in the enum.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            if (static_cast<std::size_t>(kRows[i].id) != i) {
                return false;
            }
        }
        return static_cast<std::size_t>(CommandId::Shutdown) + 1 == std::size(kRows);
    }(),
    "one row per command, in the order of their names");

}  // namespace

std::span<const CommandRow> Commands() {
    return kRows;
}

const CommandRow& RowOf(CommandId id) {
    // No search and no range check: the id must be one of the enum's names. The reference points
    // into the constant table and stays valid for the whole run.
    return kRows[static_cast<std::size_t>(id)];
}

std::optional<CommandId> CommandNamed(std::string_view name) {
    for (const CommandRow& row : kRows) {
        // Names are compared exactly, letter case included.
        if (row.name == name) {
            return row.id;
        }
    }
    return std::nullopt;
}

void RunCommand(const CommandRequest& request) {
    // The value is passed on without comparing it with the row's Takes. A command that needs a
    // value but is run by id alone gets number 0 and an empty track, which SetRandom, for example,
    // reads as off.
    RowOf(request.id).run(request.value);
}
