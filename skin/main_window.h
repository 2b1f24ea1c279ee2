#pragma once
// The MainWindow (WindowId 0): the 240×180 skin with every button, the time digits, the level
// meter, the three faders, the title display, the banner, the mascot and the tray icon.

#include "platform/message.h"

inline constexpr int kMainWindowWidth = 240;
inline constexpr int kMainWindowHeight = 180;
// The message the tray icon sends the MainWindow.
inline constexpr unsigned kTrayCallbackMessage = WM_USER + 1;

// Builds the window and everything on it, in order, and fades it in over 1000 ms. Nothing is
// built when the window cannot be opened.
//  1. the window, centred on the screen, hidden; 2. its background pattern (ImageId 0);
//  3. every control of kMainWindowControls (skin/main_window_layout.h) in the table's order, each
//  followed by its tooltip: buttons 44 to 22, the always-on-top control 19 (ImageId 999), the
//  time display 501-507 just after its digit images, the meters 24, 25 just after their grid
//  (ImageId 46), the position, volume and balance faders drawn at offsets 0, 54, 36, the title
//  display 70, the banner 73 and the mascot 76; 4. tray icon 42; the skin's drawing calls for
//  the transport; 5. the fade-in.
void BuildMainWindow();
