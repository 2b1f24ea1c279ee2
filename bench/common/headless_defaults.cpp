/*
 * Gives each of the two variables its headless value only when it is unset or empty.
 */
#include "bench/common/headless_defaults.h"

#include <QByteArray>
#include <QtGlobal>

void UseHeadlessDefaults() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        qputenv("SDL_AUDIODRIVER", "dummy");
    }
}
