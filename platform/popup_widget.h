#pragma once
// Platform-internal: the widget of a top-level window, and the windows waiting to be presented.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <vector>

#include "platform/bitmap.h"
#include "platform/window_record.h"

// A frameless top-level window painted from its own picture: the background pattern with every
// picture control on it, composed as they change. Close requests, state changes, activation and
// repaints become messages; the window itself never closes.
class PopupWidget : public QWidget {
  public:
    explicit PopupWidget(WindowRecord* record);

    // Part of the window's picture is out of date: it is composed again at the next paint.
    void Stale(const QRect& area) { stale_ += area; }

    // Pictures that change in one tick are composed into the window's picture and reach the
    // screen together, when the program next takes its events. Each changed place is sent on its
    // own: one rectangle holding them all (the time digits and the meter below them) sent the
    // window system four times the pixels, and had to leave out any list it would take in, or
    // the list painted itself for nothing.
    void RepaintArea(const QRect& area);

    void Present();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    bool PresentDirectly(const QRegion& area);
    bool HoldsOtherControls(const QRegion& area) const;
    bool CoveredByOnePicture(const QRect& area) const;
    void Compose();
    void FillBackground(const QRect& area, const Bitmap* pattern, QRgb colour);

    WindowRecord* record_;
    QImage picture_;        // the window as shown, in logical pixels
    QRegion stale_;         // parts of picture_ to compose again
    QRegion unpresented_;   // changed parts not yet sent to the screen
    BitmapHandle pattern_;  // the pattern picture_ was composed with
    QRgb colour_ = 0;       // the colour, when there is no pattern
};

namespace platform_internal {

// Top-level windows whose pictures changed since they were last sent to the screen.
std::vector<WindowRecord*>& WindowsToPresent();

}  // namespace platform_internal
