/*
 * Measures and paints single lines of text through Qt, directly in the memory of the program's own
 * bitmaps. Measuring and drawing take their metrics from the same helper, so a box filled behind a
 * text matches the extent a caller computed for it. Nothing is kept between calls except a
 * one-pixel image used as the measuring device.
 */
#include "platform/text_draw.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstddef>

#include "platform/qt_bridge.h"

namespace {

// Measuring on an image, as drawing does, so that both see the same metrics.
QFontMetrics Metrics(const QFont& font) {
    static const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &device);
}

}  // namespace

TextExtent GetTextExtent(const Font& font, std::string_view text) {
    const QFontMetrics metrics = Metrics(ToQFont(font));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(line), metrics.height()};
}

bool TextOut(Bitmap& bitmap, int x, int y, std::string_view text, const TextStyle& style) {
    // The canvas below is laid over the pixel vector without copying, so a vector shorter than
    // width times height would be written past its end. A 4 by 3 bitmap must hold exactly 12.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        return false;
    }
    // Paint straight into the bitmap's pixels: RGB32 words are Pixel words.
    QImage canvas(reinterpret_cast<uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                  static_cast<qsizetype>(bitmap.width) * sizeof(Pixel), QImage::Format_RGB32);
    QPainter painter;
    if (!painter.begin(&canvas)) {
        return false;
    }
    const QFont font = ToQFont(style.font);
    const QFontMetrics metrics = Metrics(font);
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (style.opaque) {
        painter.fillRect(x, y, metrics.horizontalAdvance(line), metrics.height(),
                         QColor::fromRgb(style.background));
    }
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(style.colour));
    // drawText takes the baseline, so the ascent is added to make y the top of the box.
    painter.drawText(QPoint(x, y + metrics.ascent()), line);
    if (DrawsBoldTwice(font)) {
        painter.drawText(QPoint(x + 1, y + metrics.ascent()), line);
    }
    painter.end();
    return true;
}
