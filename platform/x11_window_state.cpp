#include "platform/x11_window_state.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE stands for a
    // failed request.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

void platform_internal::MarkSkipTaskbar(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window->isVisible()) {
        return;
    }
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                               Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, skip);
    xcb_flush(connection);
}

std::optional<QPoint> platform_internal::ServerPosition(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (connection == nullptr || id == 0) {
        return std::nullopt;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (geometry == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (at == nullptr) {
        return std::nullopt;
    }
    // The server counts device pixels; the program, Qt's logical ones.
    const qreal ratio = window->devicePixelRatioF();
    const QPoint place(qRound(at->dst_x / ratio), qRound(at->dst_y / ratio));
    std::free(at);
    return place;
}

std::vector<QWidget*> platform_internal::ServerStacking(const std::vector<QWidget*>& windows) {
    xcb_connection_t* connection = X11Connection();
    std::unordered_map<xcb_window_t, QWidget*> ours;
    for (QWidget* window : windows) {
        if (window->internalWinId() != 0) {
            ours[static_cast<xcb_window_t>(window->internalWinId())] = window;
        }
    }
    if (connection == nullptr || ours.empty()) {
        return {};
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* top =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (top == nullptr) {
        return {};
    }
    const xcb_window_t* children = xcb_query_tree_children(top);
    const int count = xcb_query_tree_children_length(top);
    // All the frames are asked at once: one wait, however many windows the desktop has.
    std::vector<xcb_query_tree_cookie_t> inside;
    inside.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        inside.push_back(xcb_query_tree(connection, children[i]));
    }
    std::vector<QWidget*> stacked;
    for (int i = 0; i < count; ++i) {
        xcb_query_tree_reply_t* frame = xcb_query_tree_reply(connection, inside[i], nullptr);
        if (const auto found = ours.find(children[i]); found != ours.end()) {
            stacked.push_back(found->second);
        } else if (frame != nullptr) {
            const xcb_window_t* held = xcb_query_tree_children(frame);
            for (int j = 0; j < xcb_query_tree_children_length(frame); ++j) {
                if (const auto in = ours.find(held[j]); in != ours.end()) {
                    stacked.push_back(in->second);
                }
            }
        }
        std::free(frame);
    }
    std::free(top);
    return stacked;
}
