// The borderless container: one background colour, clips its children.

#include <QWidget>

#include "platform/window_record.h"

using namespace platform_internal;

QWidget* platform_internal::MakeContainerWidget(WindowRecord*, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    return widget;
}

LResult platform_internal::ContainerProc(WindowHandle window, unsigned message, WParam wParam,
                                         LParam lParam) {
    // Notifications from the controls inside stop here, as they would in a plain panel.
    return DefWindowProc(window, message, wParam, lParam);
}
