/*
 * Gives each listed control a role, a name, a place in the reading order and callbacks for its
 * current state. DescribeControls runs Describe over the three tables; Describe fills one
 * ControlAccess per row, with AddSources attaching the callbacks, and hands it to the platform
 * layer. The callbacks read playerState, the playlist and the list box when they are called, so a
 * description need not be renewed when playback changes. The windows must be built first, since
 * controls are looked up by id. AnnounceChange is the other direction: drawing code calls it after
 * a change.
 */
#include "skin/control_descriptions.h"

#include <string>
#include <utility>

#include "platform/list_box.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playlist/playlist.h"
#include "skin/install_skin_hooks.h"
#include "skin/list_window.h"
#include "skin/main_window_layout.h"
#include "skin/text_strip.h"
#include "skin/time_digits.h"
#include "skin/toggle_button.h"
#include "skin/windows.h"

namespace {

using enum AccessRole;

// An empty name is the control's tooltip.
constexpr ControlDescription kMainWindow[] = {
    {ControlId::OnTop, CheckButton, {}},
    {ControlId::Banner, Link, "Maker's site"},
    {ControlId::Minimize, PushButton, {}},
    {ControlId::Tray, PushButton, {}},
    {ControlId::Close, PushButton, {}},
    {ControlId::InfoTab, PushButton, {}},
    {ControlId::TitleDisplay, Label, "Title"},
    {ControlId::PlaylistTab, PushButton, {}},
    {ControlId::Mascot, Link, "Maker's home page"},
    {TimeDigit(0), Label, "Time"},
    {ControlId::LoopLeft, CheckButton, {}},
    {ControlId::PositionFader, Slider, {}},
    {ControlId::LoopRight, CheckButton, {}},
    {ControlId::Mute, CheckButton, {}},
    {ControlId::VolumeFader, Slider, {}},
    {ControlId::BalanceFader, Slider, {}},
    {ControlId::BalanceReset, PushButton, {}},
    {ControlId::InfoButton, PushButton, {}},
    {ControlId::Previous, PushButton, {}},
    {ControlId::Stop, PushButton, {}},
    {ControlId::PlayPause, PushButton, {}},
    {ControlId::Next, PushButton, {}},
    {ControlId::Open, PushButton, {}},
    {ControlId::Random, CheckButton, {}},
};

// These names are written out because TooltipOf searches the MainWindow's controls only. Both
// faders carry the same name, since both report the same scroll position.
constexpr ControlDescription kPlaylistWindow[] = {
    {ControlId::LeftListFader, Slider, "Playlist scroll"},
    {ControlId::PlaylistList, List, "Playlist"},
    {ControlId::RightListFader, Slider, "Playlist scroll"},
    {ControlId::HidePlaylistTab, PushButton, "Hide playlist"},
};

constexpr ControlDescription kInfoWindow[] = {
    {ControlId::InfoText, Text, "Information"},
};

// Gives an empty view for an id that is not among the MainWindow's controls, which would leave
// such a control without a name.
std::string_view TooltipOf(ControlId id) {
    for (const MainWindowControl& control : kMainWindowControls) {
        if (control.id == id) {
            return control.tooltip;
        }
    }
    return {};
}

std::string PlayStateText() {
    switch (playerState.playState) {
        case PlayState::Playing:
            return "Playing";
        case PlayState::Paused:
            return "Paused";
        // Leaves the switch for the shared return below, which also serves a value outside the
        // three enumerators.
        case PlayState::Stopped:
            break;
    }
    return "Stopped";
}

// LoadedRow gives -1 while stopped, which matches no row of the list, so a row that gets past the
// test is either paused or playing.
std::string LoadedRowNote(int row) {
    if (row != LoadedRow()) {
        return {};
    }
    return playerState.playState == PlayState::Paused ? "paused" : "playing";
}

// The scale is in rows: with 40 rows and row 12 at the top, the value is 12 between 0 and 40.
SliderValue ListScroll() {
    const WindowHandle list = PlaylistList();
    return {ListBox_GetTopIndex(list), 0, ListBox_GetCount(list), kListStep};
}

// Where each control's state, value or text is read.
void AddSources(ControlAccess& access, ControlId id, const std::function<bool()>& onTop) {
    // A control without a case here, such as a plain push button, keeps just its role, name and
    // order.
    switch (id) {
        case ControlId::OnTop:
            access.checked = onTop;
            break;
        case ControlId::Mute:
            access.checked = [] { return ToggleFlag(ToggleKind::Mute, playerState); };
            break;
        // Both loop buttons show the one Loop flag, so they always report the same state.
        case ControlId::LoopLeft:
        case ControlId::LoopRight:
            access.checked = [] { return ToggleFlag(ToggleKind::Loop, playerState); };
            break;
        case ControlId::Random:
            access.checked = [] { return ToggleFlag(ToggleKind::Random, playerState); };
            break;
        case ControlId::PlayPause:
            access.text = PlayStateText;
            break;
        case ControlId::TitleDisplay:
            access.text = TitleShown;
            break;
        case ControlId::PositionFader:
            access.changeIntervalMs = kClockChangeIntervalMs;
            access.value = [] {
                // While stopped the value is a plain 0, and the position and track length are not
                // consulted.
                const bool loaded = playerState.playState != PlayState::Stopped;
                return SliderValue{
                    loaded ? PositionKnobPercent(playerState.positionBytes, playerState.trackLength)
                           : 0,
                    0, 100, kPositionStep};
            };
            break;
        case ControlId::VolumeFader:
            access.value = [] { return SliderValue{playerState.volume, 0, 100, kVolumeStep}; };
            break;
        case ControlId::BalanceFader:
            // The scale runs from 0 to 200, so the starting balance of 100 is its middle.
            access.value = [] { return SliderValue{playerState.balance, 0, 200, kBalanceStep}; };
            break;
        case ControlId::LeftListFader:
        case ControlId::RightListFader:
            access.value = ListScroll;
            break;
        case ControlId::PlaylistList:
            access.rowNote = LoadedRowNote;
            break;
        default:
            // The first digit speaks for the whole clock: its text is that of all the digits, and
            // its changes are reported at the position fader's interval.
            if (id == TimeDigit(0)) {
                access.text = TimeDigitsText;
                access.changeIntervalMs = kClockChangeIntervalMs;
            }
            break;
    }
}

// The numbering starts at 0 for each window and follows the table, so moving a row in a table
// changes the reading order.
void Describe(std::span<const ControlDescription> controls, const std::function<bool()>& onTop) {
    int order = 0;
    for (const ControlDescription& control : controls) {
        ControlAccess access;
        access.role = control.role;
        access.name = std::string(control.name.empty() ? TooltipOf(control.id) : control.name);
        access.order = order++;
        AddSources(access, control.id, onTop);
        SetControlAccess(ControlById(control.id), std::move(access));
    }
}

}  // namespace

std::span<const ControlDescription> MainWindowDescriptions() {
    return kMainWindow;
}

std::span<const ControlDescription> PlaylistWindowDescriptions() {
    return kPlaylistWindow;
}

std::span<const ControlDescription> InfoWindowDescriptions() {
    return kInfoWindow;
}

// Call it only after all three windows are built: the window handles and the list's handle are
// read here, once.
void DescribeControls(std::function<bool()> onTop) {
    Describe(kMainWindow, onTop);
    Describe(kPlaylistWindow, onTop);
    Describe(kInfoWindow, onTop);
    SetTabWindowOrder({skinWindows.main, skinWindows.playlist, skinWindows.info});
    SetFocusProxy(skinWindows.playlist, PlaylistList());
    SetFocusMarkColor(kTextStripBackground);
}

int LoadedRow() {
    if (playerState.playState == PlayState::Stopped) {
        return -1;
    }
    // The cursor is the loaded row until songs are added after it; then the file tells.
    const int current = Index(thePlaylist);
    // Indexes the entries without a check, so the row must lie between 0 and Count - 1; this is
    // why the cursor is tested for being negative before the call.
    const auto holdsLoaded = [](int row) {
        return thePlaylist.entries[static_cast<std::size_t>(row)].file == playerState.currentPath;
    };
    // The cursor goes first because a file may stand on several rows. With the loaded file on rows
    // 2 and 7 and the cursor on 7, the answer is 7; once the cursor has moved to another file, the
    // search from the top gives 2.
    if (current >= 0 && holdsLoaded(current)) {
        return current;
    }
    for (int row = 0; row < Count(thePlaylist); ++row) {
        if (holdsLoaded(row)) {
            return row;
        }
    }
    return -1;
}

void AnnounceChange(ControlId id, AccessChange change) {
    // Tested before the control is looked up, since DrawFader comes through here at every redraw,
    // even when the picture has not changed.
    if (AccessibilityActive()) {
        AnnounceAccessChange(ControlById(id), change);
    }
}
