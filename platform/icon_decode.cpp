// Outline:
// 1. Read the directory (6-byte header, 16-byte entries) and choose an entry.
// 2. An entry whose data starts with the PNG signature is a PNG picture.
// 3. Otherwise it is a bitmap: a 40-byte info header, a palette for 8 bits or fewer, the colour
//    rows and then the 1-bit AND mask, both bottom row first, each row padded to 4 bytes.
#include "platform/icon_decode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "platform/png_decode.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
// Larger bitmaps are refused, which bounds the pixel and mask arrays to 256 * 256 elements.
constexpr int kMaxSide = 256;

// What one directory entry says of its image; offset counts from the start of the file.
struct Entry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::size_t offset = 0;
};

// Little-endian, low byte first. Nothing is checked here: the caller must know that at + 1 lies
// inside the span.
unsigned Word(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// The top byte is widened to unsigned before its shift, since 0x80 or more moved up by 24 does not
// fit an int.
std::uint32_t Long(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Rounds the bits up to whole 32-bit units: 17 pixels at 1 bit give (17 + 31) / 32 = 1 unit, 4
// bytes, and 33 pixels give 2 units, 8 bytes.
std::size_t RowBytes(int width, int bitCount) {
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

std::optional<Entry> ChooseEntry(std::span<const unsigned char> bytes) {
    if (bytes.size() < kHeaderSize || Word(bytes, 0) != 0 || Word(bytes, 2) != 1) {
        return std::nullopt;
    }
    const std::size_t count = Word(bytes, 4);
    // The whole directory must be present, so the reads in the loop need no checks of their own.
    if (count == 0 || bytes.size() < kHeaderSize + count * kEntrySize) {
        return std::nullopt;
    }
    std::optional<Entry> chosen;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kEntrySize;
        Entry entry;
        // A side is stored in one byte, so 256 is written as 0.
        entry.width = bytes[at] == 0 ? 256 : bytes[at];
        entry.height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
        entry.bitCount = static_cast<int>(Word(bytes, at + 6));
        entry.offset = Long(bytes, at + 12);
        const bool small = entry.width == 16 && entry.height == 16;
        const bool chosenSmall = chosen && chosen->width == 16 && chosen->height == 16;
        // The first entry is held until a 16x16 one turns up; from then on only a deeper 16x16 one
        // replaces it. For 32x32 at 8 bits, 16x16 at 4 and 16x16 at 32 the choice ends on the
        // third. Of equal depths the earlier stays.
        if (!chosen || (small && (!chosenSmall || entry.bitCount > chosen->bitCount))) {
            chosen = entry;
        }
    }
    return chosen;
}

// The bitmap form of an icon image; data runs from the info header to the end of the file.
BitmapHandle DecodeBitmapImage(std::span<const unsigned char> data) {
    if (data.size() < kInfoHeaderSize || Long(data, 0) < kInfoHeaderSize) {
        return nullptr;
    }
    const std::size_t headerSize = Long(data, 0);
    const auto width = static_cast<std::int32_t>(Long(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(Long(data, 8));
    const int planes = static_cast<int>(Word(data, 12));
    const int bitCount = static_cast<int>(Word(data, 14));
    const std::uint32_t compression = Long(data, 16);
    const std::uint32_t coloursUsed = Long(data, 32);
    // The height counts the colour rows and the mask rows together.
    const std::int32_t height = doubleHeight / 2;
    const bool knownDepth =
        bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    // A negative height is refused too, so rows are known to be stored bottom first below.
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide ||
        doubleHeight % 2 != 0 || planes != 1 || !knownDepth || compression != 0) {
        return nullptr;
    }
    // A count of 0 means the full table for the depth, 16 colours at 4 bits. Each palette entry
    // takes 4 bytes.
    const std::size_t paletteSize =
        bitCount > 8 ? 0 : (coloursUsed != 0 ? coloursUsed : (std::size_t{1} << bitCount));
    if (paletteSize > 256) {
        return nullptr;
    }
    const std::size_t paletteAt = headerSize;
    const std::size_t colourAt = paletteAt + paletteSize * 4;
    const std::size_t colourRow = RowBytes(width, bitCount);
    const std::size_t maskAt = colourAt + colourRow * height;
    const std::size_t maskRow = RowBytes(width, 1);
    // The mask comes last, so its end bounds the palette and the colour rows as well; the pixel
    // loop reads data without further checks.
    if (headerSize > data.size() || maskAt + maskRow * height > data.size()) {
        return nullptr;
    }

    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.resize(static_cast<std::size_t>(width) * height);
    bitmap->mask.resize(bitmap->pixels.size());
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // stored bottom row first
        const std::size_t colours = colourAt + colourRow * row;
        const std::size_t masks = maskAt + maskRow * row;
        for (int x = 0; x < width; ++x) {
            Pixel colour = 0;
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 7 - 2 =
            // 5.
            bool clear = ((data[masks + x / 8] >> (7 - x % 8)) & 1) != 0;
            if (bitCount <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
                // Pixels are packed from the high bits down: at 4 bits, x = 3 starts at bit 12, so
                // byte 1 shifted by 8 - 4 - 4 = 0 gives its low half.
                const unsigned index =
                    (data[colours + bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                // A shortened palette leaves some indexes without a colour; one such pixel rejects
                // the whole image.
                if (index >= paletteSize) {
                    return nullptr;
                }
                const std::size_t entry = paletteAt + index * 4;
                // Colours are stored blue, green, red.
                colour = Rgb(data[entry + 2], data[entry + 1], data[entry]);
            } else {
                const std::size_t at = colours + static_cast<std::size_t>(x) * (bitCount / 8);
                const unsigned alpha = bitCount == 32 ? data[at + 3] : 0xFF;
                // Scales towards black: 200 at alpha 128 gives (25600 + 127) / 255 = 100, while
                // alpha 255 leaves the value unchanged.
                auto over = [alpha](unsigned c) {
                    return static_cast<int>((c * alpha + 127) / 255);
                };
                colour = Rgb(over(data[at + 2]), over(data[at + 1]), over(data[at]));
                clear = clear || alpha == 0;
            }
            const std::size_t index = static_cast<std::size_t>(y) * width + x;
            bitmap->pixels[index] = colour;
            bitmap->mask[index] = clear ? 1 : 0;
        }
    }
    return bitmap;
}

}  // namespace

BitmapHandle DecodeIcon(std::span<const unsigned char> bytes) {
    const std::optional<Entry> entry = ChooseEntry(bytes);
    // Tested before subspan, whose behaviour is undefined for an offset past the end.
    if (!entry || entry->offset >= bytes.size()) {
        return nullptr;
    }
    // Writers often get the entry's stored size wrong: the end of the file is the bound.
    const std::span<const unsigned char> image = bytes.subspan(entry->offset);
    constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test must come first, as equal reads eight bytes of the image.
    if (image.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin())) {
        return DecodePng(image);
    }
    return DecodeBitmapImage(image);
}
