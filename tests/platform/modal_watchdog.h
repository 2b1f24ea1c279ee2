#pragma once
// For the cases that open a box or a menu and expect the program to close it: should it stay open
// past a limit, the watchdog closes it and says so, and the case fails instead of waiting for the
// test's time limit.

#include <QApplication>
#include <QTimer>
#include <QWidget>

class ModalWatchdog {
  public:
    explicit ModalWatchdog(int milliseconds = 10000) : milliseconds_(milliseconds) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            fired_ = true;
            if (QApplication::activeModalWidget() != nullptr) {
                QApplication::activeModalWidget()->close();
            }
        });
        timer_.start(milliseconds_);
    }
    // Starts the limit again, for the next box of a table.
    void Restart() {
        fired_ = false;
        timer_.start(milliseconds_);
    }
    bool Fired() const { return fired_; }

  private:
    int milliseconds_;
    QTimer timer_;
    bool fired_ = false;
};
