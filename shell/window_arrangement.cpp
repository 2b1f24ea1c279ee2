/*
 * Moves the two panels out from behind the MainWindow and back, and applies one stay-on-top
 * setting to the three windows. The commands share the record `arrangement`, which tells them
 * which panels are out; docking and restoring go by it too. A slide command puts the MainWindow
 * above the panel, runs SlidePanel, updates the record and then returns the windows to the setting
 * in force. Minimizing and hiding leave the record alone, so RestoreDocked can still tell which
 * panels to bring back.
 */
#include "shell/window_arrangement.h"

#include "platform/picture_control.h"
#include "platform/system.h"
#include "playback/player_state.h"
#include "shell/poll_event.h"
#include "skin/control_descriptions.h"
#include "skin/image_catalogue.h"
#include "skin/windows.h"

namespace {

// MovePanel applies this size at every move. The width equals the 180 that DockedInfoPosition
// subtracts, so the docked information panel ends exactly at the MainWindow's left edge.
constexpr int kPanelWidth = 180;
constexpr int kPanelHeight = 164;

WindowArrangement arrangement;

bool OnTop() {
    return arrangement.onTop;
}

Point MainOrigin() {
    const Rect r = GetWindowRect(skinWindows.main);
    return {r.left, r.top};
}

// SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored, and SWP_NOACTIVATE leaves the focus where
// it is.
void SetTopmost(WindowHandle window, bool topmost) {
    SetWindowPos(window, topmost ? ZOrder::Topmost : ZOrder::NoTopmost, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MovePanel(WindowHandle panel, Point at) {
    SetWindowPos(panel, ZOrder::Keep, at.x, at.y, kPanelWidth, kPanelHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Behind the MainWindow, where both panels start their slide out.
Point BehindMain() {
    // Holds only until the first step of the slide. With the MainWindow at x = 100 a panel appears
    // at 161, then the playlist jumps to 100 + 240 - 182 = 158 and the information panel to 100 -
    // 180 + 180 = 100.
    const Point o = MainOrigin();
    return {o.x + 61, o.y + 16};
}

void ShowPanelBehindMain(WindowHandle panel) {
    // Moved before it is shown, so that the panel does not flash up at its previous place.
    MovePanel(panel, BehindMain());
    ShowWindow(panel, SW_SHOWNOACTIVATE);
}

// Which way a panel's hidden part lies from its docked place: the playlist slides out of the
// MainWindow's right edge, the information panel out of its left edge.
constexpr int kLeftOfMain = -1;
// SlidePanel multiplies the hidden offset by this sign: the playlist's offset is taken off its
// docked x, the information panel's is added to it.
constexpr int kRightOfMain = 1;

// Every slide of a panel: from `from` to `to` pixels still behind the MainWindow, 2 pixels a
// step and a 1 ms pause after each, the docked place read afresh at each step so that the panel
// follows a moving MainWindow. With `drain`, waiting events are served between the steps.
void SlidePanel(WindowHandle panel, Point (*docked)(Point), int side, int from, int to,
                bool drain) {
    // The end test turns round with the sign of the step. `to` itself is reached only when the
    // distance is even, as with 182 to 0; an odd distance would end the slide a pixel short of its
    // place.
    const int step = from <= to ? 2 : -2;
    for (int hidden = from; step > 0 ? hidden <= to : hidden >= to; hidden += step) {
        const Point place = docked(MainOrigin());
        MovePanel(panel, {place.x + side * hidden, place.y});
        if (drain) {
            DrainEvents(skinWindows.main);
        }
        Sleep(1);
    }
}

void ShowTab(ControlId controlId, bool shown) {
    ShowWindow(ControlById(controlId), shown ? SW_SHOWNA : SW_HIDE);
}

}  // namespace

const WindowArrangement& Arrangement() {
    return arrangement;
}

// Resets the record only; no window is moved, hidden or restacked.
void ResetArrangement() {
    arrangement = WindowArrangement{};
}

// Visibility plays no part: a hidden window that is neither minimized nor maximized counts as
// Normal.
WindowState StateOf(WindowHandle window) {
    if (IsIconic(window)) {
        return WindowState::Minimized;
    }
    return IsZoomed(window) ? WindowState::Maximized : WindowState::Normal;
}

Point DockedPlaylistPosition(Point main) {
    return {main.x + 240, main.y + 16};
}

Point DockedInfoPosition(Point main) {
    return {main.x - 180, main.y + 16};
}

void ShowPlaylist() {
    if (arrangement.playlistShown) {
        return;
    }
    const WindowHandle panel = skinWindows.playlist;
    // Whatever the setting, the MainWindow is topmost and the panel is not while it slides;
    // otherwise the panel could pass in front of the MainWindow instead of coming out from behind
    // it.
    SetTopmost(skinWindows.main, true);
    SetTopmost(panel, false);
    ShowPanelBehindMain(panel);
    ShowTab(ControlId::PlaylistTab, false);
    SlidePanel(panel, DockedPlaylistPosition, kLeftOfMain, kPlaylistShowFirst, 0, true);
    arrangement.playlistShown = true;
    SetTopmost(skinWindows.main, OnTop());
    SetTopmost(panel, OnTop());
}

void HidePlaylist() {
    if (!arrangement.playlistShown) {
        return;
    }
    const WindowHandle panel = skinWindows.playlist;
    SetTopmost(skinWindows.main, true);
    SetTopmost(panel, false);
    // No draining here: what is clicked meanwhile is handled after the slide.
    SlidePanel(panel, DockedPlaylistPosition, kLeftOfMain, 0, kPanelSlideLast, false);
    ShowWindow(panel, SW_HIDE);
    arrangement.playlistShown = false;
    ShowTab(ControlId::PlaylistTab, true);
    // With the setting on, the MainWindow is already topmost from the start of the slide. The
    // hidden panel stays non-topmost, and ShowPlaylist gives it the right level when it next comes
    // out.
    if (!OnTop()) {
        SetTopmost(skinWindows.main, false);
    }
}

void ToggleInfo() {
    const WindowHandle panel = skinWindows.info;
    SetTopmost(skinWindows.main, true);
    // While the program is exiting, a panel that is in stays in: neither branch runs and only the
    // stacking is set. A panel that is out takes the second branch and slides in.
    if (!arrangement.infoShown && !playerState.exitRequested) {
        ShowTab(ControlId::InfoTab, false);
        SetTopmost(panel, false);
        ShowPanelBehindMain(panel);
        SlidePanel(panel, DockedInfoPosition, kRightOfMain, kPanelSlideLast, 0, true);
        arrangement.infoShown = true;
    } else if (arrangement.infoShown) {
        SetTopmost(panel, false);
        SlidePanel(panel, DockedInfoPosition, kRightOfMain, 0, kPanelSlideLast, true);
        ShowWindow(panel, SW_HIDE);
        arrangement.infoShown = false;
        ShowTab(ControlId::InfoTab, true);
    }
    if (OnTop()) {
        SetTopmost(panel, true);
        SetTopmost(skinWindows.main, true);
    } else {
        SetTopmost(skinWindows.main, false);
        SetTopmost(panel, false);
    }
}

void ToggleAlwaysOnTop() {
    const bool on = !OnTop();
    // Switching off shows the Hover picture, not the Off one.
    ShowOnTopPicture(on ? OnTopPicture::On : OnTopPicture::Hover);
    arrangement.onTop = on;
    // Panels that are in are included, so their level follows the setting as well.
    for (const WindowHandle window : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        SetTopmost(window, on);
    }
}

// Does nothing unless the MainWindow is in its normal state, so a repeated call has no effect.
void MinimizePlayer() {
    if (StateOf(skinWindows.main) != WindowState::Normal) {
        return;
    }
    ShowWindow(skinWindows.main, SW_MINIMIZE);
    ShowWindow(skinWindows.playlist, SW_MINIMIZE);
    ShowWindow(skinWindows.playlist, SW_HIDE);
}

void HideToTray() {
    if (StateOf(skinWindows.main) != WindowState::Normal) {
        return;
    }
    // Where the desktop has no tray, the layer minimizes the MainWindow instead of hiding it.
    ShowWindow(skinWindows.main, SW_HIDE);
    ShowWindow(skinWindows.playlist, SW_HIDE);
}

void SetNormalState(WindowHandle window) {
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    } else if (!IsWindowVisible(window)) {
        ShowWindow(window, SW_SHOW);
    }
}

// `before` is the MainWindow's state as the caller saw it earlier; only the change from minimized
// to normal brings panels back.
void RestoreDocked(WindowState before) {
    if (before != WindowState::Minimized || StateOf(skinWindows.main) != WindowState::Normal) {
        return;
    }
    if (arrangement.playlistShown) {
        SetNormalState(skinWindows.playlist);
    }
    if (arrangement.infoShown) {
        SetNormalState(skinWindows.info);
        SetForegroundWindow(skinWindows.info);
    }
    // Activated last, so that the MainWindow and not the information panel ends up in the
    // foreground.
    SetForegroundWindow(skinWindows.main);
}

// A panel's own events do not dock anything. Both panels are moved even when only one is out: with
// the MainWindow at (500, 300) they go to (740, 316) and (320, 316).
void DockWindows(int eventWindowId) {
    if ((!arrangement.playlistShown && !arrangement.infoShown) ||
        eventWindowId != Number(WindowId::Main)) {
        return;
    }
    const Point main = MainOrigin();
    MovePanel(skinWindows.playlist, DockedPlaylistPosition(main));
    MovePanel(skinWindows.info, DockedInfoPosition(main));
}

void ShowOnTopPicture(OnTopPicture picture) {
    // Indexed by the value of OnTopPicture, so the order must stay Off, Hover, On.
    static constexpr Picture kPictures[] = {Picture::OnTopOff, Picture::OnTopHover,
                                            Picture::OnTopOn};
    const BitmapHandle image =
        MakeSkinImage(ImageId::AlwaysOnTop, kPictures[static_cast<int>(picture)]);
    Static_SetImage(ControlById(ControlId::OnTop), image);
    AnnounceChange(ControlId::OnTop, AccessChange::State);
}
