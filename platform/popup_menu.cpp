// Popup menus: item lists, opened with QMenu::exec.

#include "platform/popup_menu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <memory>

#include "platform/dialog_hook_internal.h"
#include "platform/message.h"
#include "platform/window_record.h"

using namespace platform_internal;

// A MenuHandle is the plain address of one of these; the list in Menus() owns it until DestroyMenu
// or DestroyAllMenus.
struct MenuRecord {
    std::vector<MenuItem> items;
};

namespace {

std::vector<std::unique_ptr<MenuRecord>>& Menus() {
    // The records are held by pointer so that their addresses, which are the handles, stay put
    // when the vector grows.
    static std::vector<std::unique_ptr<MenuRecord>> menus;
    return menus;
}

bool IsMenu(const MenuRecord* menu) {
    // Compares addresses without reading through the handle, so null or an already destroyed menu
    // can be asked about.
    return std::any_of(Menus().begin(), Menus().end(),
                       [&](const auto& m) { return m.get() == menu; });
}

int RunMenu(MenuRecord* menu, Point at, WindowHandle owner, unsigned flags) {
    DialogRequest request;
    request.kind = DialogKind::PopupMenu;
    request.owner = owner;
    request.flags = flags;
    request.items = menu->items;
    request.at = at;
    if (const auto answer = AskDialogHook(request)) {
        // The hook can choose only what a user could: with items 10 and 11, an answer of 12 counts
        // as no choice and gives 0.
        const bool offered = std::any_of(
            menu->items.begin(), menu->items.end(),
            [&](const MenuItem& i) { return i.flags != MF_SEPARATOR && i.id == answer->menuItem; });
        return offered ? answer->menuItem : 0;
    }
    QMenu qmenu(IsLive(owner) ? GetAncestor(owner)->widget : nullptr);
    for (const MenuItem& item : menu->items) {
        if (item.flags & MF_SEPARATOR) {
            qmenu.addSeparator();
        } else {
            // "&" stays as written: the texts are shown as the program gives them.
            QString text = QString::fromStdString(item.text);
            // QMenu takes a single "&" as the mark of a shortcut letter and shows "&&" as one "&".
            text.replace(QStringLiteral("&"), QStringLiteral("&&"));
            // The id rides in the action's data and is read back after exec. Dismissing the menu
            // gives a null action and so 0, which makes an item with id 0 indistinguishable from
            // no choice.
            qmenu.addAction(text)->setData(item.id);
        }
    }
    PresentWindows();  // the windows behind stay as they were last changed
    QAction* chosen = qmenu.exec(QPoint(at.x, at.y));
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

MenuHandle CreatePopupMenu() {
    Menus().push_back(std::make_unique<MenuRecord>());
    return Menus().back().get();
}

bool AppendMenu(MenuHandle menu, unsigned flags, int id, std::string_view text) {
    if (!IsMenu(menu)) {
        return false;
    }
    // A separator drops the id and text given. Other flag bits are not stored, so an item's flags
    // are exactly MF_SEPARATOR or MF_STRING, as the comparison in RunMenu expects.
    if (flags & MF_SEPARATOR) {
        menu->items.push_back({MF_SEPARATOR, 0, {}});
    } else {
        menu->items.push_back({MF_STRING, id, std::string(text)});
    }
    return true;
}

std::vector<MenuItem> GetMenuItems(MenuHandle menu) {
    // The caller gets a copy; changing it does not alter the menu. An unknown handle gives an
    // empty list.
    return IsMenu(menu) ? menu->items : std::vector<MenuItem>{};
}

int TrackPopupMenu(MenuHandle menu, unsigned flags, int x, int y, WindowHandle owner) {
    if (!IsMenu(menu)) {
        return 0;
    }
    const int chosen = RunMenu(menu, {x, y}, owner, flags);
    if (flags & TPM_RETURNCMD) {
        return chosen;
    }
    // Events run while the menu is open, so the owner may have been destroyed by now. The choice
    // is then not posted, yet the result still says that an item was chosen.
    if (chosen != 0 && IsLive(owner)) {
        PostMessage(owner, WM_COMMAND, MakeWParam(chosen, 0), 0);
    }
    return chosen != 0 ? 1 : 0;
}

bool DestroyMenu(MenuHandle menu) {
    auto& menus = Menus();
    const auto found =
        std::find_if(menus.begin(), menus.end(), [&](const auto& m) { return m.get() == menu; });
    if (found == menus.end()) {
        return false;
    }
    menus.erase(found);
    return true;
}

void platform_internal::DestroyAllMenus() {
    // Every handle given out becomes invalid, and later calls with one fail the IsMenu check.
    Menus().clear();
}
