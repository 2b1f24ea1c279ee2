/*
 * Builds the MainWindow first, because the PlaylistWindow is placed from its screen rectangle;
 * without a MainWindow it stops there.
 */
#include "skin/build_windows.h"

#include "skin/main_window.h"
#include "skin/playlist_window.h"
#include "skin/windows.h"

void BuildWindows() {
    BuildMainWindow();
    if (skinWindows.main == nullptr) {
        return;
    }
    const Rect main = GetWindowRect(skinWindows.main);
    BuildPlaylistWindow(main.left + 240, main.top + 16);
}
