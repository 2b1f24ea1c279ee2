#include "skin/windows.h"

#include <array>
#include <bitset>

namespace {

// Control ids are small numbers: what was found is kept by id.
constexpr int kRememberedIds = 512;

// What the lookups found, good while no window has been made or destroyed and the three
// windows are the same ones.
struct FoundControls {
    unsigned windowsMadeOrDestroyed = 0;
    WindowHandle main = nullptr, playlist = nullptr, info = nullptr;
    std::bitset<kRememberedIds> known;
    std::array<WindowHandle, kRememberedIds> byId{};
};

bool StillGood(const FoundControls& found) {
    return found.windowsMadeOrDestroyed == WindowsMadeOrDestroyed() &&
           found.main == skinWindows.main && found.playlist == skinWindows.playlist &&
           found.info == skinWindows.info;
}

WindowHandle Search(int id) {
    for (const WindowHandle window : {skinWindows.main, skinWindows.playlist, skinWindows.info}) {
        if (window != nullptr) {
            if (const WindowHandle control = GetDlgItem(window, id)) {
                return control;
            }
        }
    }
    return nullptr;
}

}  // namespace

WindowHandle ControlById(ControlId controlId) {
    // The tick asks for the same few controls many times over; searching the three windows'
    // trees each time was a fifth of a stopped player's main thread, and checking that a
    // remembered control still lives was most of what remained. Ids and parents never change,
    // so what was found (or not found) stays true until a window is made or destroyed.
    static FoundControls found;
    if (!StillGood(found)) {
        found = {WindowsMadeOrDestroyed(),
                 skinWindows.main,
                 skinWindows.playlist,
                 skinWindows.info,
                 {},
                 {}};
    }
    const int id = Number(controlId);
    if (id < 0 || id >= kRememberedIds) {
        return Search(id);
    }
    if (!found.known[id]) {
        found.byId[id] = Search(id);
        found.known[id] = true;
    }
    return found.byId[id];
}
