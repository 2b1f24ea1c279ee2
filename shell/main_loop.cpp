#include "shell/main_loop.h"

#include "platform/message.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "playback/level_meter.h"
#include "playback/navigation.h"
#include "playback/player_state.h"
#include "playback/position.h"
#include "playback/skin_hooks.h"
#include "playback/transport.h"
#include "shell/dispatch.h"
#include "shell/fader_drag.h"
#include "shell/mouse_tracker.h"
#include "skin/list_window.h"
#include "skin/windows.h"

namespace {

constexpr ControlId kMainFaders[] = {ControlId::PositionFader, ControlId::VolumeFader,
                                     ControlId::BalanceFader};
constexpr ControlId kListFaders[] = {ControlId::LeftListFader, ControlId::RightListFader};
constexpr int kInfoEdgeColumns = 8;

bool IsFader(ControlId controlId) {
    for (ControlId id : kMainFaders) {
        if (id == controlId) {
            return true;
        }
    }
    return controlId == kListFaders[0] || controlId == kListFaders[1];
}

bool IsControl(WindowHandle window, ControlId controlId) {
    return window != nullptr && window == ControlById(controlId);
}

// The tracker reads the cursor point that the tick read once: every cursor read asks the X
// server, and the three reads of a tick would see the same point.
const MouseInput& TickMouseInput() {
    static const MouseInput input = [] {
        MouseInput tick = PlatformMouseInput();
        tick.cursorPos = [] { return mainLoop.cursor; };
        return tick;
    }();
    return input;
}

}  // namespace

void EnableFaders() {
    for (ControlId id : kMainFaders) {
        EnableWindow(ControlById(id), true);
    }
    for (ControlId id : kListFaders) {
        EnableWindow(ControlById(id), false);
    }
}

void HandleTrackerResult(int result) {
    switch (result) {
        case kTrackerPrimaryPress: {
            const WindowHandle w = TrackerPressedWindow(mouseTracker);
            if (IsControl(w, ControlId::OnTop)) {
                ShowOnTopPicture(OnTopPicture::On);
            } else if (w != nullptr && IsFader(static_cast<ControlId>(GetDlgCtrlID(w)))) {
                // Until the next tick's first step, so that the press reaches the window beneath.
                EnableWindow(w, false);
            }
            break;
        }
        case kTrackerPrimaryClick:
            if (IsControl(TrackerReleasedWindow(mouseTracker), ControlId::OnTop)) {
                ToggleAlwaysOnTop();
            }
            break;
        case kTrackerEnter:
            if (IsControl(TrackerHoverWindow(mouseTracker), ControlId::OnTop)) {
                ShowOnTopPicture(OnTopPicture::Hover);
            }
            break;
        case kTrackerLeave:
            if (IsControl(TrackerHoverWindow(mouseTracker), ControlId::OnTop)) {
                ShowOnTopPicture(playerState.alwaysOnTop == 90 ? OnTopPicture::On
                                                               : OnTopPicture::Off);
            }
            break;
        default:
            break;
    }
}

void ShowHandOverMascot() {
    const WindowHandle main = skinWindows.main;
    const Point client = ScreenToClient(main, mainLoop.cursor);
    if (IsControl(ChildWindowFromPoint(main, client), ControlId::Mascot)) {
        SetCursor(mainLoop.handCursor);
    }
}

void InfoWindowEdge() {
    const WindowHandle info = skinWindows.info;
    if (eventWindow != Number(WindowId::Info) || MessageOf(mainLoop.event) != WM_LBUTTONUP ||
        info == nullptr) {
        return;
    }
    const Point p = mainLoop.cursor;
    const Rect screen = GetWindowRect(info);
    Point client = ScreenToClient(info, p);
    if (!PtInRect(GetClientRect(info), client)) {
        client.x = -1;
    }
    const bool onEdges =
        p.x >= screen.left && p.x <= screen.right && p.y >= screen.top && p.y <= screen.bottom;
    if (client.x <= kInfoEdgeColumns && onEdges) {
        ToggleInfo();
    }
}

void ListMouseActions() {
    if (playerState.playlistShown != 1) {
        return;
    }
    const WindowHandle list = PlaylistList();
    if (list == nullptr || !PtInRect(GetWindowRect(list), mainLoop.cursor)) {
        return;
    }
    if (GetFocus() != skinWindows.playlist) {
        SetFocus(skinWindows.playlist);
    }
    const unsigned message = MessageOf(mainLoop.event);
    if (message == WM_RBUTTONUP) {
        OpenPopupMenu(playerMenus.playlist, mainLoop.cursor);
    } else if (message == WM_LBUTTONDBLCLK) {
        playerState.currentRow = SelectedRow();
        playerState.positionHeld = 0;
        LoadRow(playerState.currentRow);
    }
}

void BannerDoubleClick() {
    if (skinWindows.banner != nullptr && MessageOf(mainLoop.event) == WM_LBUTTONDBLCLK &&
        PtInRect(GetWindowRect(skinWindows.banner), mainLoop.cursor)) {
        OpenMakerHome();
    }
}

static bool MovesTheWindow(WindowHandle window) {
    return window != nullptr && (window == skinWindows.main || window == skinWindows.banner);
}

void MoveMainWindow() {
    if (!MovesTheWindow(WindowFromPoint(mainLoop.cursor)) || playerState.positionDrag == 1 ||
        playerState.volumeDrag == 1 || playerState.balanceDrag == 1) {
        return;
    }
    // A fader disabled at its press is looked through, and its press may not have been taken as
    // the tick event yet: a press that began on a control never moves the window.
    if (mouseTracker.held != 0 && !MovesTheWindow(mouseTracker.targetWindow)) {
        return;
    }
    ReleaseCapture();
    SendMessage(skinWindows.main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void EndOfTrack() {
    // EndOfTrackTest stops and resets the displays itself when it is true.
    if (EndOfTrackTest()) {
        AdvanceAtEnd();
    }
}

bool Tick() {
    EnableFaders();                                      // 1
    mainLoop.prevMainState = StateOf(skinWindows.main);  // 2
    mainLoop.cursor = GetCursorPos();                    // 5, read first: the tracker reads it too
    HandleTrackerResult(PollMouseTracker(mouseTracker, skinWindows.main, TickMouseInput()));  // 3
    ShowHandOverMascot();                                                                     // 4
    mainLoop.event = PollEvent();                                                             // 6
    InfoWindowEdge();                                                                         // 7
    ListMouseActions();                                                                       // 8
    BannerDoubleClick();                                                                      // 9
    RunFaderDrags(MessageOf(mainLoop.event), mainLoop.cursor);                                // 10
    MoveMainWindow();                                                                         // 11
    if (playerState.playing == 1) {                                                           // 12
        RefreshTimeDisplay();
        RefreshLevelMeter();
    }
    RefreshPositionFader();                 // 13
    Dispatch(mainLoop.event);               // 14
    EndOfTrack();                           // 15
    RestoreDocked(mainLoop.prevMainState);  // 16
    DockWindows(eventWindow);               // 17
    Sleep(5);                               // 18
    return playerState.exitRequested != 1;  // 19
}

void RunMainLoop() {
    while (Tick()) {
    }
}
