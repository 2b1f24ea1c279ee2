#pragma once
// The PlaylistWindow (WindowId 77): a hidden 180×164 tool window with the hide tab, two vertical
// scroll faders and the playlist's list box inside a clipping panel.

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/list_box.h"
#include "platform/window.h"
#include "skin/image_catalogue.h"

inline constexpr int kSidePanelWidth = 180;
inline constexpr int kSidePanelHeight = 164;
// The panel colours of both side windows' main controls.
inline constexpr Pixel kPanelText = Rgb(169, 188, 205);
inline constexpr Pixel kPanelBackground = Rgb(19, 70, 91);

// The list's rows: a pitch of 13 pixels gives Tahoma 8's 11-pixel line room to breathe (eleven
// rows show in the panel), and the selected row reads as the title strip does, light with a
// dark shadow on the strip's teal.
inline constexpr int kListRowPitch = 13;
ListBoxSelectionLook ListSelectionLook();

// Tahoma 8 points, regular.
Font PlaylistFont();

// Builds the window at a screen position, hidden, with no taskbar entry. Nothing is built when the
// window cannot be opened.
void BuildPlaylistWindow(int x, int y);

// A side panel's window: hidden, 180×164 at a screen position, no taskbar entry, its background
// painted from a skin picture. Both side windows start this way. None when it cannot be made.
WindowHandle CreateSidePanel(const char* title, int x, int y, WindowId windowId,
                             Picture background);
