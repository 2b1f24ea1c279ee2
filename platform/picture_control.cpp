// Picture controls: show one image at the top-left corner and take its size.

#include "platform/picture_control.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "platform/window_record.h"

using namespace platform_internal;

namespace {

// Holds no picture of its own: each paint reads the image from the record, so storing a new one
// there and asking for a repaint is enough.
class PictureWidget : public QWidget {
  public:
    PictureWidget(WindowRecord* record, QWidget* parent) : QWidget(parent), record_(record) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        // On a top-level window the window has painted this picture already, with its
        // background, in the one pass that paints everything that changed.
        if (PaintedByWindow(record_)) {
            return;
        }
        // A cleared or empty picture draws nothing here, which leaves the widget's background
        // showing.
        if (record_->image && record_->image->width > 0) {
            QPainter painter(this);
            painter.drawImage(0, 0, ImageOf(*record_->image));
        }
    }

  private:
    WindowRecord* record_;
};

// Where two pictures of one size differ: the meter gains or loses a line at one end of its bar
// and the time changes one digit, so only those columns need to reach the screen. Nothing for
// equal pixels; the whole picture when a mask is involved.
std::optional<Rect> ChangedPart(const Bitmap& before, const Bitmap& after) {
    // Both pictures must have the same size and a full pixel array, since one width and height
    // index both. StaticProc checks this with WholePicture before calling.
    const Rect whole{0, 0, after.width, after.height};
    // The row comparison below looks only at colours, so a change in a mask alone would go
    // unnoticed.
    if (!before.mask.empty() || !after.mask.empty()) {
        return whole;
    }
    // Starts inside out, so the first differing row sets all four edges and no differing row
    // leaves left >= right. In a picture 100 wide, differences at columns 10 to 12 of row 3 and
    // column 40 of row 5 give {10, 3, 13, 4}, then {10, 3, 41, 6}.
    Rect part{after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y) {
        const Pixel* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
        const Pixel* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
        if (std::equal(a, a + after.width, b)) {
            continue;
        }
        int left = 0;
        // Neither this scan nor the one from the right needs a bound: the row is known to differ,
        // so each stops at a differing pixel at the latest.
        while (a[left] == b[left]) {
            ++left;
        }
        int right = after.width;
        while (a[right - 1] == b[right - 1]) {
            --right;
        }
        // Rows are visited downwards, so the latest differing row always gives the bottom edge.
        part = {std::min(part.left, left), std::min(part.top, y), std::max(part.right, right),
                y + 1};
    }
    if (part.left >= part.right) {
        return std::nullopt;
    }
    return part;
}

// The pixel count is checked as well as the size, because ChangedPart walks the array by width and
// height alone.
bool WholePicture(const BitmapHandle& image) {
    return image && image->width > 0 && image->height > 0 &&
           image->pixels.size() == static_cast<std::size_t>(image->width) * image->height;
}

// The parent gets id and code packed in wParam and the control's handle in lParam. Without
// SS_NOTIFY the click ends here, as StaticProc returns 0 either way.
void Notify(WindowRecord* control, int code) {
    if (control->style & SS_NOTIFY) {
        SendMessage(control->parent, WM_COMMAND, MakeWParam(control->id, code),
                    reinterpret_cast<LParam>(control));
    }
}

}  // namespace

QWidget* platform_internal::MakePictureWidget(WindowRecord* record, QWidget* parent) {
    return new PictureWidget(record, parent);
}

LResult platform_internal::StaticProc(WindowHandle window, unsigned message, WParam wParam,
                                      LParam lParam) {
    switch (message) {
        case STM_SETIMAGE: {
            if (wParam != IMAGE_BITMAP) {
                return 0;
            }
            BitmapHandle image = BitmapFromParam(lParam);
            // An empty picture has no size to take, so it counts as sized. Setting the current
            // image again still goes on when the control has been resized since, which restores
            // the picture's size. Handles are compared, not pixels: a bitmap edited in place and
            // set again causes no repaint here.
            const bool sized = !image || image->width <= 0 || image->height <= 0 ||
                               (RectWidth(window->rect) == image->width &&
                                RectHeight(window->rect) == image->height);
            if (image == window->image && sized) {
                return 0;  // already shown at its size: nothing to resize or repaint
            }
            const Rect before = window->rect;
            // Keeps the old picture alive after the record lets go of it, since ChangedPart
            // compares against it below.
            const BitmapHandle shown = window->image;
            // Stored before the resize, so that a paint during SetWindowPos already finds the new
            // picture.
            window->image = image;
            if (image && image->width > 0 && image->height > 0) {
                SetWindowPos(window, ZOrder::Keep, 0, 0, image->width, image->height,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // The control may be gone after the resize, so its record is not read again before
            // this check.
            if (!IsLive(window)) {
                return 0;
            }
            // A partial repaint is right only if the control kept its rectangle and the old
            // picture filled it exactly. Otherwise everything is repainted, with the old rectangle
            // passed along. When the pictures match pixel for pixel, ChangedPart returns nothing
            // and no repaint is asked for.
            const bool samePlace =
                window->rect == before && WholePicture(shown) && WholePicture(image) &&
                shown->width == image->width && shown->height == image->height &&
                RectWidth(before) == image->width && RectHeight(before) == image->height;
            if (!samePlace) {
                RepaintPicture(window, before);
            } else if (const std::optional<Rect> part = ChangedPart(*shown, *image)) {
                RepaintPicturePart(window, *part);
            }
            return 0;
        }
        case STM_GETIMAGE:
            // The result points at the control's own handle, so copy it through BitmapFromParam
            // before the image changes or the control goes away.
            return window->image ? BitmapParam(window->image) : 0;
        case WM_LBUTTONDOWN:
            Notify(window, CN_LEFTCLICK);
            return 0;
        case WM_LBUTTONDBLCLK:
            Notify(window, CN_LEFTDOUBLECLICK);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

LParam BitmapParam(const BitmapHandle& image) {
    // The address of the caller's handle travels, without a new reference. That handle must
    // outlive the handling, which suits SendMessage but not a posted message.
    return reinterpret_cast<LParam>(&image);
}

BitmapHandle BitmapFromParam(LParam lParam) {
    // Copying the handle takes the new reference. Zero and the address of an empty handle both
    // come out as a null image.
    return lParam != 0 ? *reinterpret_cast<const BitmapHandle*>(lParam) : nullptr;
}

void Static_SetImage(WindowHandle control, const BitmapHandle& image) {
    SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, BitmapParam(image));
}

BitmapHandle Static_GetImage(WindowHandle control) {
    // Reads the record directly, so unlike setting, this does not pass through a replacing
    // procedure.
    return IsLive(control) ? control->image : nullptr;
}
