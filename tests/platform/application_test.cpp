#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include "platform/application.h"

namespace {

// The program reads no argument; Qt's own options (here one that would choose another
// platform) reach Qt neither, while its environment still chooses.
TEST(Application, QtSeesTheProgramNameAndNoOtherArgument) {
    const QString platform = QGuiApplication::platformName();
    StopPlatform();
    char name[] = "zolva-player";
    char option[] = "-platform";
    char other[] = "minimal";
    char style[] = "-style";
    char fusion[] = "fusion";
    char* argv[] = {name, option, other, style, fusion, nullptr};
    int argc = 5;
    StartPlatform(argc, argv);
    EXPECT_EQ(QGuiApplication::platformName(), platform);
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{"zolva-player"});
    // The installed desktop entry's name: panels show its icon for our windows.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.zolva.Player");
}

}  // namespace
