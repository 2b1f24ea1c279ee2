#include "platform/update_windows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace {

class PaintCounter : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A busy loop that calls it for every item repaints what waits, once a frame and no more often.
TEST(UpdateWindows, ServesWaitingPaintsAtMostOnceAFrame) {
    PaintCounter widget;
    widget.resize(40, 20);
    widget.show();
    QCoreApplication::processEvents();
    QThread::msleep(kUpdateWindowsMs + 5);

    const int shown = widget.paints;
    widget.update();
    UpdateWindows();
    EXPECT_GT(widget.paints, shown) << "a waiting paint is served";
    const int served = widget.paints;
    widget.update();
    UpdateWindows();
    EXPECT_EQ(widget.paints, served) << "within the same frame the call returns at once";
    QThread::msleep(kUpdateWindowsMs + 5);
    UpdateWindows();
    EXPECT_GT(widget.paints, served) << "the next frame serves it";
}

}  // namespace
