/*
 * Translates user input into commands and runs them. Constant tables pair controls, menu items,
 * tray clicks, media requests, gestures, keys and assistive actions with a CommandId, and the
 * lookup functions return nothing for input without a row, except for gestures, which must have
 * one. Dispatch is the entry point for a tick's event: it runs the event's command if there is
 * one, then handles dropped files and one media request, and finally updates the media controls.
 * Media requests also depend on the command table, since a row's Takes decides which field of the
 * request becomes the value.
 */
#include "shell/dispatch.h"

#include "platform/message.h"
#include "platform/mouse.h"
#include "shell/dropped_files.h"
#include "shell/media_controls_binding.h"
#include "skin/toggle_button.h"

namespace {

// Several controls may share a command, as the two loop buttons and the info button and tab do. A
// control without a row does nothing when clicked. A press from an assistive action falls back to
// this table too, so a new row here serves both.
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

// Random here plays a random song, whereas the control named Random switches random order on or
// off.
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

// Stop maps to StopEvenPaused, unlike the stop button, menu item and key, which use StopPlayback.
// Play and Pause map to the conditional commands, so a repeated request does not flip the state.
// For commands that take a value, CommandForMediaRequest picks it by the command's Takes.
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

// CommandForGesture dereferences its result without a test, so a gesture passed to it must have a
// row here.
constexpr GestureCommand kGestureCommands[] = {
    {Gesture::OnTopClick, CommandId::ToggleAlwaysOnTop},
    {Gesture::InfoEdgeRelease, CommandId::ToggleInfo},
    {Gesture::ListRightRelease, CommandId::OpenPlaylistMenu},
    {Gesture::ListDoubleClick, CommandId::PlaySelectedRow},
    {Gesture::BannerDoubleClick, CommandId::OpenMakerHome},
};

// Five seconds; the key rows negate it to go back.
constexpr std::int64_t kSeekStep = 5'000'000;  // microseconds
// In volume units of 0 to 100, so 20 steps cover the whole range.
constexpr std::int64_t kVolumeStep = 5;

// Modifiers must match exactly: L alone adds songs, Shift+L adds a folder, and Control+L finds no
// row. This is why the plus key is listed both with and without Shift. The last column is the
// command's value, 0 where the command takes nothing. The first matching row wins, so two rows
// with the same key and modifiers need scopes that do not overlap.
constexpr KeyCommand kKeyCommands[] = {
    {'Z', 0, KeyScope::AnyWindow, CommandId::PreviousSong, 0},
    {'B', 0, KeyScope::AnyWindow, CommandId::NextSong, 0},
    {'X', 0, KeyScope::AnyWindow, CommandId::PlayPause, 0},
    {VK_SPACE, 0, KeyScope::AnyWindow, CommandId::PlayPause, 0},
    {'C', 0, KeyScope::AnyWindow, CommandId::Pause, 0},
    {'V', 0, KeyScope::AnyWindow, CommandId::StopPlayback, 0},
    {VK_LEFT, 0, KeyScope::AnyWindow, CommandId::SeekWithin, -kSeekStep},
    {VK_RIGHT, 0, KeyScope::AnyWindow, CommandId::SeekWithin, kSeekStep},
    // In the playlist the list takes Up and Down itself.
    {VK_UP, 0, KeyScope::NotPlaylist, CommandId::StepVolume, kVolumeStep},
    {VK_DOWN, 0, KeyScope::NotPlaylist, CommandId::StepVolume, -kVolumeStep},
    {VK_OEM_PLUS, 0, KeyScope::AnyWindow, CommandId::StepVolume, kVolumeStep},
    {VK_OEM_PLUS, KEY_SHIFT, KeyScope::AnyWindow, CommandId::StepVolume, kVolumeStep},
    {VK_ADD, 0, KeyScope::AnyWindow, CommandId::StepVolume, kVolumeStep},
    {VK_OEM_MINUS, 0, KeyScope::AnyWindow, CommandId::StepVolume, -kVolumeStep},
    {VK_SUBTRACT, 0, KeyScope::AnyWindow, CommandId::StepVolume, -kVolumeStep},
    {'M', 0, KeyScope::AnyWindow, CommandId::ToggleMute, 0},
    {'R', 0, KeyScope::AnyWindow, CommandId::ToggleLoop, 0},
    {'S', 0, KeyScope::AnyWindow, CommandId::ToggleRandom, 0},
    {'L', 0, KeyScope::AnyWindow, CommandId::AddSongs, 0},
    {'L', KEY_SHIFT, KeyScope::AnyWindow, CommandId::AddFolder, 0},
    {'P', 0, KeyScope::AnyWindow, CommandId::TogglePlaylist, 0},
    {'I', 0, KeyScope::AnyWindow, CommandId::ToggleInfo, 0},
    {'O', KEY_CONTROL, KeyScope::AnyWindow, CommandId::ToggleAlwaysOnTop, 0},
    {VK_RETURN, 0, KeyScope::Playlist, CommandId::PlaySelectedRow, 0},
    {VK_DELETE, 0, KeyScope::Playlist, CommandId::DeleteSong, 0},
};

// The Press rows are for controls absent from the click table, whose pointer input arrives as
// gestures instead. The SetValue rows pass the new value on unchanged, so it must already be in
// the command's own unit, such as a percent for the position fader or a row for the list faders.
constexpr ActionCommand kActionCommands[] = {
    {ControlId::OnTop, AccessAction::Press, CommandId::ToggleAlwaysOnTop},
    {ControlId::Banner, AccessAction::Press, CommandId::OpenMakerHome},
    {ControlId::PositionFader, AccessAction::SetValue, CommandId::SeekToPercent},
    {ControlId::VolumeFader, AccessAction::SetValue, CommandId::SetVolume},
    {ControlId::BalanceFader, AccessAction::SetValue, CommandId::SetBalance},
    {ControlId::LeftListFader, AccessAction::SetValue, CommandId::ScrollList},
    {ControlId::RightListFader, AccessAction::SetValue, CommandId::ScrollList},
};

bool InScope(KeyScope scope, WindowId window) {
    switch (scope) {
        case KeyScope::Playlist:
            return window == WindowId::Playlist;
        case KeyScope::NotPlaylist:
            return window != WindowId::Playlist;
        case KeyScope::AnyWindow:
            // Leaves the switch for the common result below: a key of any window is in scope
            // everywhere.
            break;
    }
    return true;
}

// The command of the first row whose key is `key`.
template <typename Row, std::size_t N, typename Key, typename Member>
std::optional<CommandId> Find(const Row (&rows)[N], Key key, Member member) {
    for (const Row& row : rows) {
        // The pointer to member names the field to compare, so one function serves the five tables
        // that are searched by a single field. Each row type must also have a member called
        // command. The key and action tables match on several fields and have loops of their own.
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
std::span<const KeyCommand> KeyCommands() {
    return kKeyCommands;
}
std::span<const ActionCommand> ActionCommands() {
    return kActionCommands;
}

std::optional<CommandRequest> CommandForKey(int key, LParam modifiers, WindowId window) {
    for (const KeyCommand& row : kKeyCommands) {
        // All three conditions must hold. Up in the main window gives StepVolume with 5; Up in the
        // playlist fails the scope test and gives nothing, which leaves the key to the list.
        if (row.key == key && row.modifiers == modifiers && InScope(row.scope, window)) {
            return CommandRequest{row.command, {row.value, {}}};
        }
    }
    return std::nullopt;
}

std::optional<CommandRequest> CommandForAction(ControlId controlId, AccessAction action,
                                               long long value) {
    // Rows for this exact control and action come first. The value is copied for presses as well,
    // where the commands in the table ignore it.
    for (const ActionCommand& row : kActionCommands) {
        if (row.controlId == controlId && row.action == action) {
            return CommandRequest{row.command, {value, {}}};
        }
    }
    // A press does what a click does.
    if (action == AccessAction::Press) {
        // Only a press falls back to the click table; setting a value on a control without a
        // SetValue row gives no command.
        if (const std::optional<CommandId> id = CommandForControl(controlId)) {
            return CommandRequest{*id, {}};
        }
    }
    return std::nullopt;
}

std::optional<CommandId> CommandForControl(ControlId controlId) {
    return Find(kControlCommands, controlId, &ControlCommand::controlId);
}

std::optional<CommandId> CommandForMenuItem(MenuItemId menuItemId) {
    return Find(kMenuCommands, menuItemId, &MenuCommand::menuItemId);
}

std::optional<CommandId> CommandForTray(ClickKind click) {
    // Double clicks have no row and so come back as nothing.
    return Find(kTrayCommands, click, &TrayCommand::click);
}

CommandId CommandForGesture(Gesture gesture) {
    // Returns a plain id, not an optional, so callers need no test; in exchange the gesture must
    // be in the table.
    return *Find(kGestureCommands, gesture, &GestureCommand::gesture);
}

std::optional<CommandRequest> CommandForMediaRequest(const MediaRequest& request) {
    const std::optional<CommandId> id = Find(kMediaCommands, request.kind, &MediaCommand::request);
    if (!id) {
        return std::nullopt;
    }
    CommandValue value;
    // The command, not the request kind, decides which field is read. A shuffle request with on
    // set finds SetRandom, whose Takes is OnOff, so the value becomes 1. Commands that take
    // nothing keep the default value.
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
            // A negative result marks a volume that cannot be used: the whole request is dropped,
            // and the present volume stays.
            if (volume < 0) {
                return std::nullopt;
            }
            value.number = volume;
            break;
        }
        case Takes::OnOff:
            value.number = request.on ? 1 : 0;
            break;
        // No media row leads to a command taking one of the first three kinds. Naming them instead
        // of writing a default lets a compiler's switch warnings point at a kind added later; a
        // media command of such a kind would need its value filled in here.
        case Takes::Percent:
        case Takes::Balance:
        case Takes::Row:
        case Takes::Nothing:
            break;
    }
    return CommandRequest{*id, value};
}

std::optional<CommandRequest> CommandForEvent(const TickEvent& event) {
    // Actions and keys are handled first because their commands can carry a value. The inputs
    // below yield just an id and share the return at the end, with an empty value.
    if (event.kind == EventKind::Action) {
        return CommandForAction(static_cast<ControlId>(event.id), event.action, event.value);
    }
    // Keys are recognised by the window message, not by the event kind, so this test has to come
    // before the switch.
    if (event.message == WM_KEYDOWN) {
        return CommandForKey(event.key, event.keyModifiers, static_cast<WindowId>(event.keyWindow));
    }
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
            // Of the window events only a close request has a command.
            if (event.windowEvent == WindowEventKind::Close) {
                id = kCloseCommand;
            }
            break;
        case EventKind::None:
        case EventKind::Message:
        case EventKind::Action:
            break;
    }
    if (!id) {
        return std::nullopt;
    }
    return CommandRequest{*id, {}};
}

void Dispatch(const TickEvent& event) {
    // An event without a command is normal and skips just this block; the steps below run on each
    // call.
    if (const std::optional<CommandRequest> request = CommandForEvent(event)) {
        RunCommand(*request);
        // A click shows a toggle's new picture as the pointer leaves it; a key or an assistive
        // action leaves no pointer on it, so the toggles show their state now.
        if (event.kind == EventKind::Action || event.message == WM_KEYDOWN) {
            ShowToggleStates(WindowFromPoint(GetCursorPos()));
        }
    }
    // Dropped files and the desktop's media controls are dispatched here too, so that their
    // commands run as a click's do, never inside another step.
    DispatchDroppedFiles();
    // Takes at most one request per call, so further ones wait for later calls. A request that
    // gives no command, such as one with an unusable volume, has been taken by then and is not
    // tried again.
    if (const std::optional<MediaRequest> media = TakeMediaRequest()) {
        if (const std::optional<CommandRequest> request = CommandForMediaRequest(*media)) {
            RunCommand(*request);
            // Nobody's pointer asked for it: every toggle shows its state as after a click.
            ShowToggleStates(nullptr);
        }
    }
    // Comes last so that the desktop's controls are updated after the commands of this call have
    // changed the player's state, and also runs when no command did.
    UpdateMediaControls();
}
