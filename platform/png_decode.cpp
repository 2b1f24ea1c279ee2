// Outline:
// 1. Check the signature, then read the header with libpng's error handler jumping back into
//    ReadHeader, which holds no C++ object (so nothing is skipped over by the jump).
// 2. Ask libpng for 8-bit BGRA whatever the stored format, and allocate the rows outside the
//    jumping code.
// 3. Read the rows and the end of the file in ReadRows, again with nothing to unwind.
// 4. Lay translucent pixels over black.
#include "platform/png_decode.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as Pixel words");

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->position) {
        png_error(png, "truncated");
    }
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

// libpng reports through these; the decoder's answer is its result alone.
void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Frees libpng's records on every way out of DecodePng.
struct ReadRecords {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadRecords() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, small greys to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // only where there is no alpha already
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_get_image_width(png, info) * 4u) {
        return false;
    }
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// Translucent pixels over black: each component scaled by alpha, rounded.
Pixel OverBlack(Pixel p) {
    const unsigned alpha = p >> 24;
    if (alpha == 0xFF) {
        return p;
    }
    auto scale = [alpha](unsigned c) { return (c * alpha + 127) / 255; };
    return Rgb(static_cast<int>(scale(RedOf(p))), static_cast<int>(scale(GreenOf(p))),
               static_cast<int>(scale(BlueOf(p))));
}

}  // namespace

BitmapHandle DecodePng(std::span<const unsigned char> bytes) {
    constexpr std::size_t kSignatureSize = 8;
    if (bytes.size() < kSignatureSize || png_sig_cmp(bytes.data(), 0, kSignatureSize) != 0) {
        return nullptr;
    }
    ReadRecords records;
    records.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (records.png == nullptr) {
        return nullptr;
    }
    records.info = png_create_info_struct(records.png);
    if (records.info == nullptr) {
        return nullptr;
    }
    png_set_user_limits(records.png, kPngMaxSide, kPngMaxSide);
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    png_set_read_fn(records.png, &reader, ReadFromMemory);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadHeader(records.png, records.info, &width, &height)) {
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    bitmap->pixels.resize(static_cast<std::size_t>(width) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = reinterpret_cast<png_bytep>(bitmap->pixels.data() + std::size_t{y} * width);
    }
    if (!ReadRows(records.png, records.info, rows.data())) {
        return nullptr;
    }
    for (Pixel& p : bitmap->pixels) {
        p = OverBlack(p);
    }
    return bitmap;
}
