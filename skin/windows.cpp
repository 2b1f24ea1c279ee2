#include "skin/windows.h"

#include <unordered_map>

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

namespace {

bool InOneOfTheThreeWindows(WindowHandle control) {
    const WindowHandle top = GetAncestor(control);
    return top != nullptr &&
           (top == skinWindows.main || top == skinWindows.playlist || top == skinWindows.info);
}

}  // namespace

WindowHandle ControlById(ControlId controlId) {
    // The tick asks for the same few controls many times over; searching the three windows'
    // trees each time was a fifth of a stopped player's main thread. A control found once is
    // answered again while it is still a window with that id in one of the three.
    static std::unordered_map<int, WindowHandle> found;
    const int id = Number(controlId);
    if (const auto known = found.find(id); known != found.end()) {
        if (IsWindow(known->second) && GetDlgCtrlID(known->second) == id &&
            InOneOfTheThreeWindows(known->second)) {
            return known->second;
        }
        found.erase(known);
    }
    for (const WindowHandle window : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        if (window != nullptr) {
            if (const WindowHandle control = GetDlgItem(window, id)) {
                found[id] = control;
                return control;
            }
        }
    }
    return nullptr;
}
