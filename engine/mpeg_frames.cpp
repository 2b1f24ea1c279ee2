/*
 * Tells real MPEG audio from chance sync bits. A header yields its frame's length, which says
 * where the next header must stand, and a start counts only when enough matching frames follow one
 * another. The size of leading ID3v2 tags is worked out separately, so that a caller can begin the
 * search behind them. Everything works on the caller's buffer and keeps no state.
 */
#include "engine/mpeg_frames.h"

#include <cstring>

namespace engine {
namespace {

// Kilobits per second by table row and header index. Columns 0 and 15 are refused before the
// lookup.
constexpr int kBitrates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},  // 1, I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},     // 1, II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},      // 1, III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},     // 2, I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},          // 2, II/III
};

// Bitrate and padding may change from frame to frame, so they are not compared.
bool SameStream(const MpegHeader& a, const MpegHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.rate == b.rate;
}

bool IsTrailer(const unsigned char* data, size_t size, size_t at) {
    auto has = [&](const char* mark) {
        size_t n = std::strlen(mark);
        return at + n <= size && std::memcmp(data + at, mark, n) == 0;
    };
    return has("TAG") || has("APETAGEX") || has("LYRICSBEGIN");
}

}  // namespace

// Reads four bytes unchecked, so callers must make sure they exist. The header may be partly
// filled only after the bit checks pass.
bool ParseMpegHeader(const unsigned char* h, MpegHeader& header) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
        return false;
    }
    int versionBits = (h[1] >> 3) & 3;
    int layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = (h[2] >> 4) & 15;
    int rateIndex = (h[2] >> 2) & 3;
    int padding = (h[2] >> 1) & 1;
    int emphasis = h[3] & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3 || emphasis == 2) {
        return false;
    }
    static constexpr int kRates[3] = {44100, 48000, 32000};
    // 25 stands for MPEG 2.5, whose sample rates are a quarter of MPEG 1's: 44100 becomes 11025.
    header.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    header.layer = 4 - layerBits;
    int divisor = header.version == 1 ? 1 : header.version == 2 ? 2 : 4;
    header.rate = kRates[rateIndex] / divisor;
    int table = header.version == 1 ? header.layer - 1 : (header.layer == 1 ? 3 : 4);
    int bitrate = kBitrates[table][bitrateIndex] * 1000;
    if (header.layer == 1) {
        header.frameBytes = (12 * bitrate / header.rate + padding) * 4;
    } else if (header.layer == 3 && header.version != 1) {
        header.frameBytes = 72 * bitrate / header.rate + padding;
    } else {
        // At 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 rounds down to 417 bytes, or 418 with
        // padding.
        header.frameBytes = 144 * bitrate / header.rate + padding;
    }
    return header.frameBytes >= 4;
}

// Tries each byte as a start. When a chain breaks, the search resumes one byte after that start,
// not where the chain broke, so a false header cannot hide a real one.
int64_t FindMpegStart(const unsigned char* data, size_t size, size_t searchLimit, bool atEnd) {
    for (size_t start = 0; start < searchLimit && start + 4 <= size; ++start) {
        MpegHeader first;
        if (!ParseMpegHeader(data + start, first)) {
            continue;
        }
        size_t at = start;
        int frames = 0;
        MpegHeader current = first;
        while (true) {
            ++frames;
            at += static_cast<size_t>(current.frameBytes);
            if (frames >= kMpegChainFrames) {
                return static_cast<int64_t>(start);
            }
            // Near the end of the data two frames are enough, provided they finish exactly at the
            // end or at a known trailing tag.
            if (atEnd && frames >= 2 && (at == size || IsTrailer(data, size, at))) {
                return static_cast<int64_t>(start);
            }
            // The size test comes first because ParseMpegHeader reads four bytes.
            if (at + 4 > size || !ParseMpegHeader(data + at, current) ||
                !SameStream(first, current)) {
                break;
            }
        }
    }
    return -1;
}

uint64_t Id3v2TagsSize(const unsigned char* data, size_t size) {
    uint64_t total = 0;
    while (total + 10 <= size && std::memcmp(data + total, "ID3", 3) == 0) {
        const unsigned char* h = data + total;
        // Size bytes carry seven bits each; a set top bit means this is no valid tag.
        if ((h[6] | h[7] | h[8] | h[9]) & 0x80) {
            break;
        }
        // Bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the tag takes 267 bytes with its header, or
        // 277 with a footer.
        uint64_t body = (uint64_t{h[6]} << 21) | (uint64_t{h[7]} << 14) | (uint64_t{h[8]} << 7) |
                        uint64_t{h[9]};
        bool footer = (h[5] & 0x10) != 0;
        total += 10 + body + (footer ? 10 : 0);
    }
    return total;
}

}  // namespace engine
