#pragma once
// From each way in to its row of the command table (shell/commands.h): one table per kind of
// input, and the dispatch of the tick's event (step 14), after which a waiting drop of files and
// a waiting request of the desktop's media controls are dispatched, in that order.

#include <optional>
#include <span>

#include "names/ids.h"
#include "platform/media_controls.h"
#include "shell/commands.h"
#include "shell/poll_event.h"

struct ControlCommand {
    ControlId controlId;
    CommandId command;
};
struct MenuCommand {
    MenuItemId menuItemId;
    CommandId command;
};
struct TrayCommand {
    ClickKind click;
    CommandId command;
};
struct MediaCommand {
    MediaRequestKind request;
    CommandId command;
};

// Which window a key counts in: any of the three, the playlist alone (its list's keys), or the
// other two (where those keys mean something else).
enum class KeyScope { AnyWindow, Playlist, NotPlaylist };
struct KeyCommand {
    int key;           // VK_
    LParam modifiers;  // KEY_, exactly these held
    KeyScope scope;
    CommandId command;
    std::int64_t value;  // what the command takes, when it takes something
};
// What a control does when it is pressed or set without the mouse, beyond its click's command.
struct ActionCommand {
    ControlId controlId;
    AccessAction action;
    CommandId command;
};

// What the tick's own steps watch the mouse for, each naming its command.
enum class Gesture {
    OnTopClick,         // the always-on-top picture pressed and released (the tracker)
    InfoEdgeRelease,    // a release on the information panel's outer edge
    ListRightRelease,   // a right release over the playlist's list
    ListDoubleClick,    // a double click over the playlist's list
    BannerDoubleClick,  // a double click on the banner
};
struct GestureCommand {
    Gesture gesture;
    CommandId command;
};

// The tables, for the walk that checks them.
std::span<const ControlCommand> ControlCommands();
std::span<const MenuCommand> MenuCommands();
std::span<const TrayCommand> TrayCommands();
std::span<const MediaCommand> MediaCommands();
std::span<const GestureCommand> GestureCommands();
std::span<const KeyCommand> KeyCommands();
std::span<const ActionCommand> ActionCommands();
// A close request from any of the three windows.
inline constexpr CommandId kCloseCommand = CommandId::Shutdown;

// The command of a left click on a control, a menu item, a tray event or a gesture; none when
// the table has none.
std::optional<CommandId> CommandForControl(ControlId controlId);
std::optional<CommandId> CommandForMenuItem(MenuItemId menuItemId);
std::optional<CommandId> CommandForTray(ClickKind click);
CommandId CommandForGesture(Gesture gesture);
// The command of a media request with its value; none for a request that asks nothing (a volume
// that is no number).
std::optional<CommandRequest> CommandForMediaRequest(const MediaRequest& request);
// The command of a key in a window, and of an action on a control; none where none is.
std::optional<CommandRequest> CommandForKey(int key, LParam modifiers, WindowId window);
std::optional<CommandRequest> CommandForAction(ControlId controlId, AccessAction action,
                                               long long value);
// The command of a tick event: a left click on a control, a menu item, a tray event, a close, a
// key, an action.
std::optional<CommandRequest> CommandForEvent(const TickEvent& event);

// Step 14: runs the tick event's command, then a waiting drop of files (shell/dropped_files.h),
// then the command of one waiting media request, and tells the bus what changed.
void Dispatch(const TickEvent& event);
