#include "platform/qt_bridge.h"

#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace {

bool IsWellFormed(const Bitmap& bitmap) {
    // Widened before multiplying so that large sides do not overflow int. A mask is either absent
    // or has one entry per pixel.
    const auto count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    return bitmap.width > 0 && bitmap.height > 0 && bitmap.pixels.size() == count &&
           (bitmap.mask.empty() || bitmap.mask.size() == count);
}

// Ink pixels of a lower-case "l" drawn in the font: its stem's width times its height.
int StemInk(const QFont& font) {
    // Leaves room around the letter: at 12 pixels the canvas is 28 by 28 and the baseline starts
    // at (7, 21).
    const int size = 2 * font.pixelSize() + 4;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(size / 4, size * 3 / 4), QStringLiteral("l"));
    painter.end();
    int ink = 0;
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            // White on black makes all channels equal, so green alone tells ink from background.
            ink += qGreen(row[x]) > 128;
        }
    }
    return ink;
}

// Whether the bold face of this family really is bolder at this size; measured once each.
bool BoldFaceIsBolder(const QFont& bold) {
    static std::map<std::pair<QString, int>, bool> known;
    const auto key = std::pair(bold.family(), bold.pixelSize());
    const auto found = known.find(key);
    if (found != known.end()) {
        return found->second;
    }
    // Only the weight differs between the two measurements. A stem of 9 ink pixels against a bold
    // one of 18 passes, as 36 >= 27; if both have 9, 18 >= 27 fails. Two faces without ink count
    // as bolder.
    QFont regular = bold;
    regular.setBold(false);
    // A real bold stem is at least half as wide again as the regular one.
    const bool bolder = 2 * StemInk(bold) >= 3 * StemInk(regular);
    known.emplace(key, bolder);
    return bolder;
}

// What the face tells of its drawing on the pixel grid, read once from its tables.
struct GridFitting {
    std::set<int> strikes;    // pixel sizes with a bitmap strike: glyphs drawn pixel by pixel
    bool instructed = false;  // hinting instructions of its own, which unsmoothed drawing applies
};

// From the EBLC table (version, count, then 48-byte records whose byte 45 is the strike's
// pixels per em down) and the presence of an fpgm (the instructions' functions).
const GridFitting& GridFittingOf(const QFont& font) {
    static std::map<std::pair<QString, bool>, GridFitting> known;
    const auto key = std::pair(font.family(), font.bold());
    const auto found = known.find(key);
    if (found != known.end()) {
        return found->second;
    }
    const QRawFont raw = QRawFont::fromFont(font);
    GridFitting fitting;
    fitting.instructed = !raw.fontTable("fpgm").isEmpty();
    const QByteArray table = raw.fontTable("EBLC");
    const auto byte = [&table](qsizetype at) { return static_cast<unsigned char>(table[at]); };
    constexpr qsizetype kHeader = 8;
    constexpr qsizetype kRecord = 48;
    constexpr qsizetype kPpemDown = 45;
    if (table.size() >= kHeader) {
        const qsizetype count =
            (qsizetype{byte(4)} << 24) | (byte(5) << 16) | (byte(6) << 8) | byte(7);
        for (qsizetype i = 0; i < count && kHeader + (i + 1) * kRecord <= table.size(); ++i) {
            fitting.strikes.insert(byte(kHeader + i * kRecord + kPpemDown));
        }
    }
    return known.emplace(key, std::move(fitting)).first->second;
}

// Whether glyphs of this size are drawn fitted to whole pixels across: a strike's pictures, or
// an outline its own instructions fit.
bool FittedToPixels(const QFont& font) {
    const GridFitting& fitting = GridFittingOf(font);
    return fitting.instructed || fitting.strikes.count(font.pixelSize()) != 0;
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
                    // A nonzero mask entry clears the alpha and keeps the colour: 0xFF336699
                    // becomes 0x00336699, fully transparent in ARGB32.
                    row[x] &= 0x00FFFFFFu;
                }
            }
        }
    }
    return image;
}

QFont ToQFont(const Font& font, double devicePixelRatio) {
    return ToQFont(font.family, FontPixelHeight(font.points > 0 ? font.points : 1), font.bold,
                   devicePixelRatio);
}

QFont ToQFont(const std::string& family, int pixels, bool bold, double devicePixelRatio) {
    QFont qfont(QString::fromStdString(ResolveFontFamily(family)));
    qfont.setPixelSize(std::max(1, pixels));
    qfont.setBold(bold);
    qfont.setStyleStrategy(QFont::NoAntialias);
    // Glyphs fitted to whole pixels (a strike's, or an outline its instructions fit, which
    // unsmoothed drawing fits across too) are a pixel wider or narrower than their outline's
    // fractional advances; placed at those (fontconfig's slight hinting) and kerned by the
    // outline's pairs, letters touch or part ("form at"). Full hinting sets them by their own
    // whole-pixel advances, unkerned, as they were drawn to be set. Scaled devices draw the
    // outline unfitted, laid out as it is at the logical size.
    if (devicePixelRatio == 1 && FittedToPixels(qfont)) {
        qfont.setHintingPreference(QFont::PreferFullHinting);
        qfont.setKerning(false);
    }
    if (bold && !BoldFaceIsBolder(qfont)) {
        qfont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    return qfont;
}

bool DrawsBoldTwice(const QFont& font) {
    // Recognises the mark by its value alone: any bold font given an absolute spacing of 1
    // elsewhere would match too.
    return font.bold() && font.letterSpacingType() == QFont::AbsoluteSpacing &&
           font.letterSpacing() == 1;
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
            // The colour is already darkened by its alpha, so only the alpha is replaced.
            // Half-transparent red 0x80FF0000 arrives as 0x80800000 and is stored as 0xFF800000.
            out[x] = row[x] | 0xFF000000u;
        }
    }
    return bitmap;
}
