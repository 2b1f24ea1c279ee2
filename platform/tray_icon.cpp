// Tray icons over QSystemTrayIcon; their clicks become the owner's callback message.

#include "platform/tray_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/message.h"
#include "platform/synthetic_input.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

// One icon with its settings as merged from all calls so far. Destroying the record destroys the
// Qt icon, which takes it off the tray and ends its signal connection.
struct TrayRecord {
    NotifyIconData data;
    std::unique_ptr<QSystemTrayIcon> icon;
};

std::vector<std::unique_ptr<TrayRecord>>& Icons() {
    // Records are held by pointer so that their addresses stay the same when the vector grows; the
    // click handlers keep such an address.
    static std::vector<std::unique_ptr<TrayRecord>> icons;
    return icons;
}

// Empty means that the desktop is asked.
std::optional<bool> trayOverride;

// Window and id together name an icon, so two windows may use the same id. The pointer is good
// until the record is erased.
TrayRecord* Find(const WindowRecord* window, int id) {
    for (auto& icon : Icons()) {
        if (icon->data.window == window && icon->data.id == id) {
            return icon.get();
        }
    }
    return nullptr;
}

// The length is counted in UTF-16 units, so the cut can fall inside a surrogate pair. The half
// left at the end is then dropped too, making the tip one unit shorter than the limit.
std::string CutTip(const std::string& tip) {
    QString text = QString::fromStdString(tip);
    if (text.size() > kTrayTipLength) {
        text.truncate(kTrayTipLength);
        if (text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    return text.toStdString();
}

// Takes over only the fields whose flag is set and leaves the others as they were. The flags add
// up: an icon added with NIF_MESSAGE and later modified with NIF_TIP ends with both.
void Apply(TrayRecord* tray, const NotifyIconData& data) {
    if (data.flags & NIF_MESSAGE) {
        tray->data.callbackMessage = data.callbackMessage;
    }
    if (data.flags & NIF_ICON) {
        tray->data.icon = data.icon;
        // The icon is first shown here, so one added without a picture stays off the tray until a
        // NIM_MODIFY brings one.
        if (data.icon && data.icon->width > 0) {
            tray->icon->setIcon(QIcon(QPixmap::fromImage(ImageOf(*data.icon))));
            tray->icon->show();
        }
    }
    if (data.flags & NIF_TIP) {
        tray->data.tip = CutTip(data.tip);
        tray->icon->setToolTip(QString::fromStdString(tray->data.tip));
    }
    tray->data.flags |= data.flags;
}

// The owner gets the icon's id as wParam and the mouse message as lParam. A callback message of 0
// means that none was set, and nothing is posted.
void Notify(TrayRecord* tray, unsigned mouseMessage) {
    if (tray->data.callbackMessage != 0 && IsLive(tray->data.window)) {
        PostMessage(tray->data.window, tray->data.callbackMessage,
                    static_cast<WParam>(tray->data.id), static_cast<LParam>(mouseMessage));
    }
}

}  // namespace

bool Shell_NotifyIcon(unsigned message, const NotifyIconData& data) {
    if (!IsLive(data.window)) {
        return false;
    }
    TrayRecord* tray = Find(data.window, data.id);
    switch (message) {
        case NIM_ADD: {
            if (tray != nullptr) {
                return false;
            }
            auto added = std::make_unique<TrayRecord>();
            added->data.window = data.window;
            added->data.id = data.id;
            added->icon = std::make_unique<QSystemTrayIcon>();
            TrayRecord* raw = added.get();
            // Capturing the raw pointer holds because the record owns the icon that sends the
            // signal: the handler can't outlive what it points to.
            QObject::connect(raw->icon.get(), &QSystemTrayIcon::activated,
                             [raw](QSystemTrayIcon::ActivationReason reason) {
                                 ForgetPointer();  // the pointer is on the tray
                                 switch (reason) {
                                     case QSystemTrayIcon::Trigger:
                                         Notify(raw, WM_LBUTTONUP);
                                         break;
                                     case QSystemTrayIcon::Context:
                                         Notify(raw, WM_RBUTTONUP);
                                         break;
                                     case QSystemTrayIcon::DoubleClick:
                                         Notify(raw, WM_LBUTTONDBLCLK);
                                         break;
                                     default:
                                         break;
                                 }
                             });
            Apply(raw, data);
            Icons().push_back(std::move(added));
            return true;
        }
        case NIM_MODIFY:
            if (tray == nullptr) {
                return false;
            }
            Apply(tray, data);
            return true;
        case NIM_DELETE: {
            if (tray == nullptr) {
                return false;
            }
            auto& icons = Icons();
            // Erasing the record is what removes the icon from the tray.
            icons.erase(std::remove_if(icons.begin(), icons.end(),
                                       [&](const auto& i) { return i.get() == tray; }),
                        icons.end());
            return true;
        }
        default:
            return false;
    }
}

bool GetNotifyIcon(WindowHandle window, int id, NotifyIconData& out) {
    TrayRecord* tray = Find(window, id);
    if (tray == nullptr) {
        return false;
    }
    // This is the merged state, not the last data passed in: the tip is the shortened one and the
    // flags are all those given so far. When there is no such icon, out is left untouched.
    out = tray->data;
    return true;
}

bool IsTrayAvailable() {
    return trayOverride ? *trayOverride : QSystemTrayIcon::isSystemTrayAvailable();
}

bool SyntheticTrayMouse(WindowHandle owner, int iconId, unsigned mouseMessage) {
    TrayRecord* tray = Find(owner, iconId);
    if (tray == nullptr) {
        return false;
    }
    // Joins the path of real clicks at Notify, so the owner gets the same message, but the pointer
    // is not forgotten as it is for a real click.
    Notify(tray, mouseMessage);
    return true;
}

void SyntheticTrayAvailable(std::optional<bool> available) {
    trayOverride = available;
}

bool platform_internal::OwnsTrayIcon(const WindowRecord* window) {
    return std::any_of(Icons().begin(), Icons().end(),
                       [&](const auto& i) { return i->data.window == window; });
}

bool platform_internal::IsTrayCallback(const WindowRecord* window, unsigned message) {
    return std::any_of(Icons().begin(), Icons().end(), [&](const auto& i) {
        // Icons without a callback hold 0, so without the last test message 0 would pass as a
        // callback of theirs.
        return i->data.window == window && i->data.callbackMessage == message && message != 0;
    });
}

// Records are matched by window address, so any left behind after a window is gone could be taken
// for those of a new window at the same address.
void platform_internal::RemoveTrayIconsOf(const WindowRecord* window) {
    auto& icons = Icons();
    icons.erase(std::remove_if(icons.begin(), icons.end(),
                               [&](const auto& i) { return i->data.window == window; }),
                icons.end());
}

void platform_internal::RemoveAllTrayIcons() {
    // The list is a function-local static that would otherwise keep its icons until the program
    // exits; clearing it lets them go while the application object still exists.
    Icons().clear();
}
