#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/application.h"

// Platform tests need the application object; they run on Qt's offscreen platform unless the
// caller chose another (CTest's discovery step runs without the tests' environment).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    StartPlatform(argc, argv);
    const int result = RUN_ALL_TESTS();
    StopPlatform();
    return result;
}
