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
//  3. buttons 44 to 22, each with its tooltip; 4. the always-on-top control 19 (ImageId 999);
//  5. the digit images and the time display 501-507; 6. the meter grid (ImageId 46) and meters
//  24, 25; 7. the position, volume and balance faders at offsets 0, 54, 36, with tooltips;
//  8. the title display 70; 9. the banner 73; 10. the mascot 76; 11. tray icon 42; the skin's
//  drawing calls for the transport; 12. the fade-in.
void BuildMainWindow();
