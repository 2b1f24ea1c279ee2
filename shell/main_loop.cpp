#include "shell/main_loop.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/file_drop.h"
#include "platform/media_controls.h"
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

constexpr int kInfoEdgeColumns = 8;

// The position, volume and balance faders: the MainWindow's.
bool IsMainFader(ControlId controlId) {
    const std::optional<Fader> fader = FaderOfControl(controlId);
    return fader && !IsListFader(*fader);
}

bool IsControl(WindowHandle window, ControlId controlId) {
    return window != nullptr && window == ControlById(controlId);
}

bool MovesTheWindow(WindowHandle window) {
    return window != nullptr && (window == skinWindows.main || window == skinWindows.banner);
}

}  // namespace

void EnableFaders() {
    for (const FaderLook& look : kFaders) {
        EnableWindow(ControlById(look.control), !IsListFader(look.fader));
    }
}

void HandleTrackerResult(MouseTracker& tracker, TrackerResult result) {
    switch (result) {
        case TrackerResult::PrimaryPress: {
            const WindowHandle w = TrackerPressedWindow(tracker);
            if (IsControl(w, ControlId::OnTop)) {
                ShowOnTopPicture(OnTopPicture::On);
            } else if (w != nullptr && IsMainFader(static_cast<ControlId>(GetDlgCtrlID(w)))) {
                // Until the next tick's first step, so that the press reaches the window beneath.
                EnableWindow(w, false);
            }
            break;
        }
        case TrackerResult::PrimaryClick:
            if (IsControl(TrackerReleasedWindow(tracker), ControlId::OnTop)) {
                RunCommand(CommandForGesture(Gesture::OnTopClick));
            }
            break;
        case TrackerResult::Enter:
            if (IsControl(TrackerHoverWindow(tracker), ControlId::OnTop)) {
                ShowOnTopPicture(OnTopPicture::Hover);
            }
            break;
        case TrackerResult::Leave:
            if (IsControl(TrackerHoverWindow(tracker), ControlId::OnTop)) {
                ShowOnTopPicture(Arrangement().onTop ? OnTopPicture::On : OnTopPicture::Off);
            }
            break;
        default:
            break;
    }
}

void ShowHandOverMascot(const TickState& tick) {
    const WindowHandle main = skinWindows.main;
    const Point client = ScreenToClient(main, tick.cursor);
    if (IsControl(ChildWindowFromPoint(main, client), ControlId::Mascot)) {
        SetCursor(tick.handCursor);
    }
}

void InfoWindowEdge(const TickState& tick) {
    const WindowHandle info = skinWindows.info;
    if (tick.events.eventWindow != Number(WindowId::Info) ||
        MessageOf(tick.event) != WM_LBUTTONUP || info == nullptr) {
        return;
    }
    const Point p = tick.cursor;
    const Rect screen = GetWindowRect(info);
    Point client = ScreenToClient(info, p);
    if (!PtInRect(GetClientRect(info), client)) {
        client.x = -1;
    }
    const bool onEdges =
        p.x >= screen.left && p.x <= screen.right && p.y >= screen.top && p.y <= screen.bottom;
    if (client.x <= kInfoEdgeColumns && onEdges) {
        RunCommand(CommandForGesture(Gesture::InfoEdgeRelease));
    }
}

void ListMouseActions(const TickState& tick) {
    if (!Arrangement().playlistShown) {
        return;
    }
    const WindowHandle list = PlaylistList();
    if (list == nullptr || !PtInRect(GetWindowRect(list), tick.cursor)) {
        return;
    }
    // The panel takes the keyboard while the pointer is over its list; a focus already inside
    // the panel (the list's own, after a click) stays there, or the list's keys would never work.
    const WindowHandle focus = GetFocus();
    if (focus == nullptr || GetAncestor(focus) != skinWindows.playlist) {
        SetFocus(skinWindows.playlist);
    }
    const unsigned message = MessageOf(tick.event);
    if (message == WM_RBUTTONUP) {
        RunCommand(CommandForGesture(Gesture::ListRightRelease));
    } else if (message == WM_LBUTTONDBLCLK) {
        RunCommand(CommandForGesture(Gesture::ListDoubleClick));
    }
}

void BannerDoubleClick(const TickState& tick) {
    if (skinWindows.banner != nullptr && MessageOf(tick.event) == WM_LBUTTONDBLCLK &&
        PtInRect(GetWindowRect(skinWindows.banner), tick.cursor)) {
        RunCommand(CommandForGesture(Gesture::BannerDoubleClick));
    }
}

void MoveMainWindow(const TickState& tick) {
    if (!MovesTheWindow(WindowFromPoint(tick.cursor)) || tick.drags.position.dragging ||
        tick.drags.volume.dragging || tick.drags.balance.dragging) {
        return;
    }
    // A fader disabled at its press is looked through, and its press may not have been taken as
    // the tick event yet: a press that began on a control does not move the window while the
    // tracker's target is still that control. Held and carried onto the bare background, the
    // press moves the window from there, as the step tests neither the event nor the buttons.
    if (tick.tracker.held != HeldButton::None && !MovesTheWindow(tick.tracker.targetWindow)) {
        return;
    }
    ReleaseCapture();
    SendMessage(skinWindows.main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

namespace {

// After an input, the tracker needs a few polls to see an enter or a leave settle.
constexpr int kQuietTicksBeforeWaiting = 3;
constexpr int kLongestUnseenTickMs = 75;  // playing out of sight: under 15 ticks a second

bool MainWindowShown() {
    return IsWindowVisible(skinWindows.main) && !IsIconic(skinWindows.main);
}

bool SomethingUnderWay(const TickState& tick) {
    const FaderDrags& d = tick.drags;
    return d.position.dragging || d.volume.dragging || d.balance.dragging || d.leftList.dragging ||
           d.rightList.dragging || tick.tracker.held != HeldButton::None ||
           tick.quietTicks < kQuietTicksBeforeWaiting || !tick.events.waiting.empty() ||
           CountWaitingMessages() > 0 || MediaRequestWaiting() || FileDropWaiting();
}

}  // namespace

void RefreshPlaying(const TickState&) {
    if (!IsPlaying()) {
        return;
    }
    if (MainWindowShown()) {
        RefreshTimeDisplay();
        RefreshLevelMeter();
    } else {
        ReadPlaybackPosition();
    }
}

void PlanNextPoll(TickState& tick) {
    const bool quiet =
        tick.event.kind == EventKind::None && tick.trackerResult == TrackerResult::Nothing;
    tick.quietTicks = quiet ? tick.quietTicks + 1 : 0;
    tick.pollWaitMs = 0;
    if (SomethingUnderWay(tick) || (IsPlaying() && MainWindowShown())) {
        Sleep(5);
    } else if (!IsPlaying()) {
        tick.pollWaitMs = tick.idleWaitLimitMs;
    } else {
        const int toEnd = MillisecondsToTrackEnd();
        tick.pollWaitMs =
            std::max(toEnd >= 0 ? std::min(toEnd, kLongestUnseenTickMs) : kLongestUnseenTickMs, 1);
    }
}

TickEvent PollTickEvent(TickState& tick) {
    if (tick.pollWaitMs > 0) {
        WaitForInput(std::exchange(tick.pollWaitMs, 0));
        tick.cursor = GetCursorPos();
    }
    return PollEvent(tick.events);
}

void EndOfTrack() {
    // EndOfTrackTest stops and resets the displays itself when it is true.
    if (EndOfTrackTest()) {
        AdvanceAtEnd();
    }
}

namespace {

// The tracker reads the cursor point that the tick read once: every cursor read asks the X
// server, and the three reads of a tick would see the same point. Made once, not every tick.
const MouseInput& TrackerInput(const TickState& tick) {
    static const TickState* ticking = nullptr;
    static const MouseInput input = [] {
        MouseInput platform = PlatformMouseInput();
        platform.cursorPos = [] { return ticking->cursor; };
        return platform;
    }();
    ticking = &tick;
    return input;
}

}  // namespace

bool Tick(TickState& tick) {
    const MouseInput& trackerInput = TrackerInput(tick);

    EnableFaders();                                  // 1
    tick.prevMainState = StateOf(skinWindows.main);  // 2
    tick.cursor = GetCursorPos();                    // 5, read first: the tracker reads it too
    tick.trackerResult = PollMouseTracker(tick.tracker, skinWindows.main, trackerInput);  // 3
    HandleTrackerResult(tick.tracker, tick.trackerResult);
    ShowHandOverMascot(tick);                                       // 4
    tick.event = PollTickEvent(tick);                               // 6
    InfoWindowEdge(tick);                                           // 7
    ListMouseActions(tick);                                         // 8
    BannerDoubleClick(tick);                                        // 9
    RunFaderDrags(tick.drags, MessageOf(tick.event), tick.cursor);  // 10
    MoveMainWindow(tick);                                           // 11
    RefreshPlaying(tick);                                           // 12
    if (MainWindowShown()) {                                        // 13
        RefreshPositionFader();
    }
    Dispatch(tick.event);                  // 14
    EndOfTrack();                          // 15
    RestoreDocked(tick.prevMainState);     // 16
    DockWindows(tick.events.eventWindow);  // 17
    PlanNextPoll(tick);                    // 18
    return !playerState.exitRequested;     // 19
}

void RunMainLoop(TickState& tick) {
    while (Tick(tick)) {
    }
}
