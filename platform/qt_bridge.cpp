#include "platform/qt_bridge.h"

#include <cstddef>
#include <cstring>

namespace {

bool IsWellFormed(const Bitmap& bitmap) {
    const auto count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    return bitmap.width > 0 && bitmap.height > 0 && bitmap.pixels.size() == count &&
           (bitmap.mask.empty() || bitmap.mask.size() == count);
}

}  // namespace

QImage ToQImage(const Bitmap& bitmap) {
    if (!IsWellFormed(bitmap)) {
        return {};
    }
    const bool masked = !bitmap.mask.empty();
    QImage image(bitmap.width, bitmap.height,
                 masked ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // Both formats hold one 0xAARRGGBB word per pixel, as Pixel does.
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<Pixel*>(image.scanLine(y));
        const std::size_t first = static_cast<std::size_t>(y) * bitmap.width;
        std::memcpy(row, bitmap.pixels.data() + first, sizeof(Pixel) * bitmap.width);
        if (masked) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (bitmap.mask[first + x] != 0) {
                    row[x] &= 0x00FFFFFFu;
                }
            }
        }
    }
    return image;
}

QFont ToQFont(const Font& font) {
    QFont qfont(QString::fromStdString(ResolveFontFamily(font.family)));
    qfont.setPixelSize(FontPixelHeight(font.points > 0 ? font.points : 1));
    qfont.setBold(font.bold);
    return qfont;
}

BitmapHandle FromQImage(const QImage& image) {
    if (image.isNull()) {
        return nullptr;
    }
    // Premultiplied colour is the colour laid over black.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = source.width();
    bitmap->height = source.height();
    bitmap->pixels.resize(static_cast<std::size_t>(bitmap->width) * bitmap->height);
    for (int y = 0; y < bitmap->height; ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(source.constScanLine(y));
        Pixel* out = bitmap->pixels.data() + static_cast<std::size_t>(y) * bitmap->width;
        for (int x = 0; x < bitmap->width; ++x) {
            out[x] = row[x] | 0xFF000000u;
        }
    }
    return bitmap;
}
