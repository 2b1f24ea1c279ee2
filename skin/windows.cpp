#include "skin/windows.h"

#include "skin/main_window.h"
#include "skin/playlist_window.h"

void BuildWindows() {
    BuildMainWindow();
    if (skinWindows.main == nullptr) {
        return;
    }
    const Rect main = GetWindowRect(skinWindows.main);
    BuildPlaylistWindow(main.left + 240, main.top + 16);
}

WindowHandle ControlById(ControlId controlId) {
    for (const WindowHandle window : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        if (window != nullptr) {
            if (const WindowHandle control = GetDlgItem(window, Number(controlId))) {
                return control;
            }
        }
    }
    return nullptr;
}
