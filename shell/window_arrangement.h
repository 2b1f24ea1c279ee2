#pragma once
// The three windows' arrangement: the panels' slides out from behind the MainWindow and back,
// their docked places, the always-on-top policy, minimizing, hiding to the tray and coming back.
//
// The PlaylistWindow docks at (X + 240, Y + 16) and the InfoWindow at (X - 180, Y + 16), X and Y
// being the MainWindow's left and top edges, read afresh for every step. Each slide moves its
// panel 2 pixels per step with a 1 ms pause.

#include "platform/geometry.h"
#include "platform/window.h"

// Which panels are out and whether the windows stay on top: the shell's own record, written
// only by this file's commands.
struct WindowArrangement {
    bool playlistShown = false;
    bool infoShown = false;
    bool onTop = false;
};
const WindowArrangement& Arrangement();
// Start-up: both panels in, on top off.
void ResetArrangement();

enum class WindowState { Normal, Minimized, Maximized };
WindowState StateOf(WindowHandle window);

Point DockedPlaylistPosition(Point main);
Point DockedInfoPosition(Point main);

// The slides' offsets s, in order: the panel stands at the docked place moved s pixels towards
// the MainWindow's middle.
inline constexpr int kPlaylistShowFirst = 182;  // 182, 180, ..., 0: 92 steps
inline constexpr int kPanelSlideLast = 180;     // 0, 2, ..., 180 and back: 91 steps

void ShowPlaylist();
void HidePlaylist();
void ToggleInfo();
void ToggleAlwaysOnTop();
void MinimizePlayer();
void HideToTray();
// Restores a minimized window, shows and activates a hidden one.
void SetNormalState(WindowHandle window);
// The panels that were out come back when the MainWindow went from minimized to normal.
void RestoreDocked(WindowState before);
// The panels go beside the MainWindow after an event of its own, while either is out.
void DockWindows(int eventWindowId);

// The always-on-top control's pictures, decoded afresh into ImageId::AlwaysOnTop at each change.
enum class OnTopPicture { Off, Hover, On };
void ShowOnTopPicture(OnTopPicture picture);
