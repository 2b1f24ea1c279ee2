#include "shell/dispatch.h"

#include "shell/dropped_files.h"
#include "shell/media_controls_binding.h"

namespace {

constexpr ControlCommand kControlCommands[] = {
    {ControlId::Previous, CommandId::PreviousSong},
    {ControlId::Next, CommandId::NextSong},
    {ControlId::Stop, CommandId::StopPlayback},
    {ControlId::Open, CommandId::AddSongs},
    {ControlId::PlaylistTab, CommandId::ShowPlaylist},
    {ControlId::InfoButton, CommandId::ToggleInfo},
    {ControlId::Random, CommandId::ToggleRandom},
    {ControlId::Mute, CommandId::ToggleMute},
    {ControlId::LoopLeft, CommandId::ToggleLoop},
    {ControlId::LoopRight, CommandId::ToggleLoop},
    {ControlId::BalanceReset, CommandId::ResetBalance},
    {ControlId::Minimize, CommandId::MinimizePlayer},
    {ControlId::Tray, CommandId::HideToTray},
    {ControlId::Close, CommandId::Shutdown},
    {ControlId::PlayPause, CommandId::PlayPause},
    {ControlId::InfoTab, CommandId::ToggleInfo},
    {ControlId::Mascot, CommandId::OpenMakerPage},
    {ControlId::HidePlaylistTab, CommandId::HidePlaylist},
};

constexpr MenuCommand kMenuCommands[] = {
    {MenuItemId::About, CommandId::AboutPlayer},
    {MenuItemId::PlayPause, CommandId::PlayPause},
    {MenuItemId::Restart, CommandId::RestartPlayback},
    {MenuItemId::Stop, CommandId::StopPlayback},
    {MenuItemId::Previous, CommandId::PreviousSong},
    {MenuItemId::Next, CommandId::NextSong},
    {MenuItemId::Random, CommandId::RandomSong},
    {MenuItemId::Exit, CommandId::Shutdown},
    {MenuItemId::AddSongs, CommandId::AddSongs},
    {MenuItemId::DeleteSong, CommandId::DeleteSong},
    {MenuItemId::AddFolder, CommandId::AddFolder},
    {MenuItemId::ClearPlaylist, CommandId::ClearPlaylist},
    {MenuItemId::SavePlaylist, CommandId::SavePlaylist},
    {MenuItemId::OpenPlaylist, CommandId::OpenPlaylist},
};

// A left release restores the window, a right release opens the menu; double clicks do nothing.
constexpr TrayCommand kTrayCommands[] = {
    {ClickKind::Left, CommandId::RestoreWindow},
    {ClickKind::Right, CommandId::OpenTrayMenu},
};

constexpr MediaCommand kMediaCommands[] = {
    {MediaRequestKind::Raise, CommandId::RaiseWindow},
    {MediaRequestKind::Quit, CommandId::Shutdown},
    {MediaRequestKind::Play, CommandId::Play},
    {MediaRequestKind::Pause, CommandId::Pause},
    {MediaRequestKind::PlayPause, CommandId::PlayPause},
    {MediaRequestKind::Stop, CommandId::StopEvenPaused},
    {MediaRequestKind::Next, CommandId::NextSong},
    {MediaRequestKind::Previous, CommandId::PreviousSong},
    {MediaRequestKind::Seek, CommandId::SeekBy},
    {MediaRequestKind::SetPosition, CommandId::SeekInTrack},
    {MediaRequestKind::SetVolume, CommandId::SetVolume},
    {MediaRequestKind::SetLoop, CommandId::SetLoop},
    {MediaRequestKind::SetShuffle, CommandId::SetRandom},
};

constexpr GestureCommand kGestureCommands[] = {
    {Gesture::OnTopClick, CommandId::ToggleAlwaysOnTop},
    {Gesture::InfoEdgeRelease, CommandId::ToggleInfo},
    {Gesture::ListRightRelease, CommandId::OpenPlaylistMenu},
    {Gesture::ListDoubleClick, CommandId::PlaySelectedRow},
    {Gesture::BannerDoubleClick, CommandId::OpenMakerHome},
};

// The command of the first row whose key is `key`.
template <typename Row, std::size_t N, typename Key, typename Member>
std::optional<CommandId> Find(const Row (&rows)[N], Key key, Member member) {
    for (const Row& row : rows) {
        if (row.*member == key) {
            return row.command;
        }
    }
    return std::nullopt;
}

}  // namespace

std::span<const ControlCommand> ControlCommands() {
    return kControlCommands;
}
std::span<const MenuCommand> MenuCommands() {
    return kMenuCommands;
}
std::span<const TrayCommand> TrayCommands() {
    return kTrayCommands;
}
std::span<const MediaCommand> MediaCommands() {
    return kMediaCommands;
}
std::span<const GestureCommand> GestureCommands() {
    return kGestureCommands;
}

std::optional<CommandId> CommandForControl(ControlId controlId) {
    return Find(kControlCommands, controlId, &ControlCommand::controlId);
}

std::optional<CommandId> CommandForMenuItem(MenuItemId menuItemId) {
    return Find(kMenuCommands, menuItemId, &MenuCommand::menuItemId);
}

std::optional<CommandId> CommandForTray(ClickKind click) {
    return Find(kTrayCommands, click, &TrayCommand::click);
}

CommandId CommandForGesture(Gesture gesture) {
    return *Find(kGestureCommands, gesture, &GestureCommand::gesture);
}

std::optional<CommandRequest> CommandForMediaRequest(const MediaRequest& request) {
    const std::optional<CommandId> id = Find(kMediaCommands, request.kind, &MediaCommand::request);
    if (!id) {
        return std::nullopt;
    }
    CommandValue value;
    switch (RowOf(*id).takes) {
        case Takes::Microseconds:
            value.number = request.microseconds;
            break;
        case Takes::TrackPosition:
            value.number = request.microseconds;
            value.track = request.trackId;
            break;
        case Takes::Volume: {
            const int volume = VolumeFromMedia(request.volume);
            if (volume < 0) {
                return std::nullopt;
            }
            value.number = volume;
            break;
        }
        case Takes::OnOff:
            value.number = request.on ? 1 : 0;
            break;
        case Takes::Nothing:
            break;
    }
    return CommandRequest{*id, value};
}

std::optional<CommandRequest> CommandForEvent(const TickEvent& event) {
    std::optional<CommandId> id;
    switch (event.kind) {
        case EventKind::Control:
            // Only a left click: the second click of a double click, and right clicks, do nothing.
            if (event.click == ClickKind::Left) {
                id = CommandForControl(static_cast<ControlId>(event.id));
            }
            break;
        case EventKind::Menu:
            id = CommandForMenuItem(static_cast<MenuItemId>(event.id));
            break;
        case EventKind::Tray:
            id = CommandForTray(event.click);
            break;
        case EventKind::Window:
            if (event.windowEvent == WindowEventKind::Close) {
                id = kCloseCommand;
            }
            break;
        case EventKind::None:
        case EventKind::Message:
            break;
    }
    if (!id) {
        return std::nullopt;
    }
    return CommandRequest{*id, {}};
}

void Dispatch(const TickEvent& event) {
    if (const std::optional<CommandRequest> request = CommandForEvent(event)) {
        RunCommand(*request);
    }
    // Dropped files and the desktop's media controls are dispatched here too, so that their
    // commands run as a click's do, never inside another step.
    DispatchDroppedFiles();
    if (const std::optional<MediaRequest> media = TakeMediaRequest()) {
        if (const std::optional<CommandRequest> request = CommandForMediaRequest(*media)) {
            RunCommand(*request);
        }
    }
    UpdateMediaControls();
}
