/*
 * Builds both formats by appending to a growing byte vector. For PNG, the samples are packed into
 * filtered rows, the rows are wrapped in a zlib stream, and the stream goes into a chunk with a
 * checksum. For icons, the image bodies are made first, because the directory in front of them
 * states their sizes and offsets. PNG numbers are big-endian and icon numbers little-endian, hence
 * the separate Put helpers. Missing samples or pixels make at() throw, but values are not checked
 * against their bit depth.
 */
#pragma once
// Test-only writers of PNG and icon files, so that each test states the exact bytes it decodes:
// any colour type, bit depth and interlacing, stored (uncompressed) image data.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testfiles {

using Bytes = std::vector<unsigned char>;

inline void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}
inline void PutLittle16(Bytes& out, unsigned v) {
    // The casts keep the low eight bits, so 0x1234 becomes 34 12 and higher bits are dropped.
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
inline void PutLittle32(Bytes& out, std::uint32_t v) {
    PutLittle16(out, v & 0xFFFF);
    PutLittle16(out, v >> 16);
}

inline std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is applied only when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so these two are joined first. The
    // length counts the data alone: an IHDR with 13 bytes of data takes 25 in the file.
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of stored blocks.
inline Bytes ZlibStored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block that a stream
    // needs.
    do {
        // A stored block has a 16-bit length: 70000 bytes become a block of 65535 and a final one
        // of 4465.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        out.push_back(at + n == raw.size() ? 1 : 0);
        PutLittle16(out, static_cast<unsigned>(n));
        // The length is repeated with its bits inverted, so 5 is written as 05 00 FA FF.
        PutLittle16(out, static_cast<unsigned>(~n & 0xFFFF));
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the stream in big-endian order, unlike the
    // block lengths.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

struct Png {
    // Tests fill this struct by position, so the order of the members is part of its interface.
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    bool interlaced = false;
    std::vector<unsigned> samples = {};  // width * height * channels, top row first
    Bytes palette = {};                  // RGB triples (colour type 3)
    Bytes transparency = {};             // tRNS chunk data, when not empty
    Bytes gamma = {};                    // gAMA chunk data, when not empty
};

inline int Channels(int colourType) {
    // The zeros stand at 1 and 5, which are not PNG colour types; a value outside 0 to 6 makes
    // at() throw.
    constexpr std::array<int, 7> kChannels = {1, 0, 3, 1, 2, 0, 4};
    return kChannels.at(colourType);
}

// Filter byte 0 and the packed samples of the given pixels of one row.
inline void PutRow(Bytes& raw, const Png& png, int y, int x0, int dx) {
    const int channels = Channels(png.colourType);
    raw.push_back(0);
    unsigned accumulator = 0;
    int bits = 0;
    for (int x = x0; x < png.width; x += dx) {
        for (int c = 0; c < channels; ++c) {
            const unsigned v =
                png.samples.at((static_cast<std::size_t>(y) * png.width + x) * channels + c);
            if (png.bitDepth == 16) {
                raw.push_back(static_cast<unsigned char>(v >> 8));
                raw.push_back(static_cast<unsigned char>(v));
            } else if (png.bitDepth == 8) {
                raw.push_back(static_cast<unsigned char>(v));
            } else {
                // The first sample ends up in the highest bits. A sample must fit its depth, or it
                // would spill into its neighbour. Depths 1, 2 and 4 divide 8, so the count lands
                // exactly on 8.
                accumulator = (accumulator << png.bitDepth) | v;
                bits += png.bitDepth;
                if (bits == 8) {
                    raw.push_back(static_cast<unsigned char>(accumulator));
                    accumulator = 0;
                    bits = 0;
                }
            }
        }
    }
    // Rows end on a byte boundary: samples 1, 2, 3 at 2 bits give 011011, which is shifted left by
    // 2 and stored as 0x6C.
    if (bits > 0) {
        raw.push_back(static_cast<unsigned char>(accumulator << (8 - bits)));
    }
}

inline Bytes WritePng(const Png& png) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, static_cast<std::uint32_t>(png.width));
    PutBig32(header, static_cast<std::uint32_t>(png.height));
    header.insert(header.end(), {static_cast<unsigned char>(png.bitDepth),
                                 static_cast<unsigned char>(png.colourType), 0, 0,
                                 static_cast<unsigned char>(png.interlaced ? 1 : 0)});
    PutChunk(out, "IHDR", header);
    // The order matters to PNG readers: gAMA comes before PLTE, tRNS after it, and all of them
    // before IDAT.
    if (!png.gamma.empty()) {
        PutChunk(out, "gAMA", png.gamma);
    }
    if (!png.palette.empty()) {
        PutChunk(out, "PLTE", png.palette);
    }
    if (!png.transparency.empty()) {
        PutChunk(out, "tRNS", png.transparency);
    }
    Bytes raw;
    if (!png.interlaced) {
        for (int y = 0; y < png.height; ++y) {
            PutRow(raw, png, y, 0, 1);
        }
    } else {
        // Adam7: x0, y0, dx, dy of each pass.
        constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& pass : kPasses) {
            // A pass without columns has no rows at all. For a width of 4 the second pass starts
            // at x = 4; without this check PutRow would still add a filter byte per row.
            if (pass[0] >= png.width) {
                continue;
            }
            for (int y = pass[1]; y < png.height; y += pass[3]) {
                PutRow(raw, png, y, pass[0], pass[2]);
            }
        }
    }
    PutChunk(out, "IDAT", ZlibStored(raw));
    PutChunk(out, "IEND", {});
    return out;
}

// One image of an icon file in bitmap form.
struct IconImage {
    // With png set, the size and bitCount go only into the directory entry and need not match the
    // PNG.
    int width = 16;
    int height = 16;
    // Depths below 24 are packed within single bytes and so must divide 8; 24 and 32 are written
    // as whole bytes.
    int bitCount = 8;
    std::vector<std::uint32_t> palette = {};  // 0x00RRGGBB entries (8 bits or fewer)
    std::vector<std::uint32_t> pixels = {};   // palette indices, or 0xAARRGGBB; top row first
    std::vector<std::uint8_t> mask = {};      // 1 = see-through; top row first; empty = all 0
    Bytes png = {};                           // when not empty, the image is these PNG bytes
};

inline Bytes IconImageBytes(const IconImage& image) {
    if (!image.png.empty()) {
        return image.png;
    }
    Bytes out;
    PutLittle32(out, 40);
    PutLittle32(out, static_cast<std::uint32_t>(image.width));
    // The header counts the colour rows and the mask rows together, so a 16-pixel icon says 32.
    PutLittle32(out, static_cast<std::uint32_t>(image.height * 2));
    PutLittle16(out, 1);
    PutLittle16(out, static_cast<unsigned>(image.bitCount));
    for (int i = 0; i < 6; ++i) {
        // Of the six remaining fields, the fifth is the number of palette entries, 32 bytes into
        // the header.
        PutLittle32(out, i == 4 ? static_cast<std::uint32_t>(image.palette.size()) : 0);
    }
    for (std::uint32_t colour : image.palette) {
        PutLittle32(out, colour);
    }
    auto putRow = [&out](auto&& bitAt, int width, int bitCount) {
        // Rows are padded with zeros to a multiple of four bytes: 3 pixels at 24 bits need 9 and
        // take 12.
        Bytes row(((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = bitAt(x);
            if (bitCount >= 24) {
                for (int k = 0; k < bitCount / 8; ++k) {
                    row[x * (bitCount / 8) + k] = static_cast<unsigned char>(v >> (8 * k));
                }
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0.
                row[bit / 8] |= static_cast<unsigned char>(v << (8 - bitCount - bit % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    };
    // Bitmap rows are stored from the bottom up, while the vectors start with the top row.
    for (int y = image.height - 1; y >= 0; --y) {
        putRow(
            [&](int x) { return image.pixels.at(static_cast<std::size_t>(y) * image.width + x); },
            image.width, image.bitCount);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        putRow(
            [&](int x) -> std::uint32_t {
                return image.mask.empty()
                           ? 0
                           : image.mask.at(static_cast<std::size_t>(y) * image.width + x);
            },
            image.width, 1);
    }
    return out;
}

// An icon file (type 1) holding the images in this order.
inline Bytes WriteIcon(const std::vector<IconImage>& images) {
    Bytes out;
    PutLittle16(out, 0);
    PutLittle16(out, 1);
    PutLittle16(out, static_cast<unsigned>(images.size()));
    std::vector<Bytes> bodies;
    // Bodies follow the 6-byte header and the 16-byte entries, so with two images the first starts
    // at 38.
    std::size_t offset = 6 + 16 * images.size();
    for (const IconImage& image : images) {
        bodies.push_back(IconImageBytes(image));
        // One byte per side: 256 wraps to 0, which is how the format writes it.
        out.push_back(static_cast<unsigned char>(image.width & 0xFF));
        out.push_back(static_cast<unsigned char>(image.height & 0xFF));
        // The count for 8 bits, 256, also wraps to 0.
        out.push_back(image.bitCount <= 8 ? static_cast<unsigned char>(1u << image.bitCount) : 0);
        out.push_back(0);
        PutLittle16(out, 1);
        PutLittle16(out, static_cast<unsigned>(image.bitCount));
        PutLittle32(out, static_cast<std::uint32_t>(bodies.back().size()));
        PutLittle32(out, static_cast<std::uint32_t>(offset));
        offset += bodies.back().size();
    }
    for (const Bytes& body : bodies) {
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

}  // namespace testfiles
