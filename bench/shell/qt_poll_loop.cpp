// An empty frameless 240x180 Qt window whose loop takes the window system's events and sleeps
// 5 ms, as the player's main loop does, with nothing else: what such a loop costs on this machine.

#include <QApplication>
#include <QWidget>

#include <ctime>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(240, 180);
    window.show();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        timespec pause{0, 5'000'000};
        nanosleep(&pause, nullptr);
    }
}
