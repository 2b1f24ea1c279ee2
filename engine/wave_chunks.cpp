/*
 * Walks a wave file's chunk headers and fills one WaveChunks from the first usable fmt chunk, the
 * first data chunk and any fact chunk. HasWaveMarks checks the twelve opening bytes,
 * ReadWaveChunks then steps from header to header, and ReadFormat picks out the fmt fields through
 * Reader, which hides the byte order. Reads name their offsets, so nothing here sets the source's
 * cursor.
 */
#include "engine/wave_chunks.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxChunks = 256;  // headers looked at before giving up
constexpr size_t kMaxFmtBytes = 4096;

struct Reader {
    const unsigned char* bytes;
    size_t size;
    bool bigEndian;

    // Builds the number from its most significant byte down: the hex bytes 10 00 give 0x0010
    // little-endian and 0x1000 big-endian. A field that reaches past the end reads as 0.
    uint32_t Get(size_t at, size_t width) const {
        if (at + width > size) {
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < width; ++i) {
            size_t index = bigEndian ? at + i : at + width - 1 - i;
            value = (value << 8) | bytes[index];
        }
        return value;
    }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(Get(at, 2)); }
    uint32_t U32(size_t at) const { return Get(at, 4); }
};

bool ReadFormat(const Reader& fmt, WaveChunks& chunks) {
    if (fmt.size < 16) {
        return false;
    }
    chunks.format = fmt.U16(0);
    chunks.channels = fmt.U16(2);
    chunks.rate = fmt.U32(4);
    chunks.blockAlign = fmt.U16(12);
    chunks.bitsPerSample = fmt.U16(14);
    uint16_t extra = fmt.size >= 18 ? fmt.U16(16) : 0;
    // The extension takes 22 bytes after the first 18, hence 40 in all; with less, the tag stays
    // kWaveExtensible and the mask 0.
    if (chunks.format == kWaveExtensible && extra >= 22 && fmt.size >= 40) {
        chunks.channelMask = fmt.U32(20);
        chunks.format = fmt.U16(24);  // the sub-format GUID starts with the plain tag
    }
    bool adpcm = chunks.format == kWaveMsAdpcm || chunks.format == kWaveImaAdpcm;
    if (adpcm && extra >= 2 && fmt.size >= 20) {
        chunks.samplesPerBlock = fmt.U16(18);
    }
    if (chunks.format == kWaveMsAdpcm && extra >= 4 && fmt.size >= 22) {
        size_t count = fmt.U16(20);
        // A pair is two 16-bit values: 7 pairs are 14 values in bytes 22 to 49. The size test ends
        // the loop when the stored count promises more than the chunk holds.
        for (size_t i = 0; i < 2 * count && 22 + 2 * i + 2 <= fmt.size; ++i) {
            chunks.adpcmCoefficients.push_back(static_cast<int16_t>(fmt.U16(22 + 2 * i)));
        }
    }
    return true;
}

}  // namespace

bool HasWaveMarks(ByteSource& source) {
    unsigned char head[12];
    if (ReadAt(source, 0, head, sizeof head) != sizeof head) {
        return false;
    }
    bool riff = std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RIFX", 4) == 0 ||
                std::memcmp(head, "RF64", 4) == 0;
    return riff && std::memcmp(head + 8, "WAVE", 4) == 0;
}

std::optional<WaveChunks> ReadWaveChunks(ByteSource& source) {
    if (!HasWaveMarks(source)) {
        return std::nullopt;
    }
    unsigned char mark[4];
    ReadAt(source, 0, mark, 4);
    WaveChunks chunks;
    chunks.bigEndian = std::memcmp(mark, "RIFX", 4) == 0;
    bool haveFormat = false;
    bool haveData = false;
    uint64_t at = 12;
    for (int chunk = 0; chunk < kMaxChunks && at + 8 <= source.size; ++chunk) {
        unsigned char header[8];
        ReadAt(source, at, header, 8);
        Reader fields{header, 8, chunks.bigEndian};
        uint64_t size = fields.U32(4);
        uint64_t body = at + 8;
        // The loop condition keeps body within the source, so this subtraction cannot wrap.
        uint64_t available = source.size - body;
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            std::vector<unsigned char> bytes(std::min<uint64_t>({size, available, kMaxFmtBytes}));
            bytes.resize(ReadAt(source, body, bytes.data(), bytes.size()));
            haveFormat = ReadFormat({bytes.data(), bytes.size(), chunks.bigEndian}, chunks);
        } else if (std::memcmp(header, "fact", 4) == 0 && size >= 4 && available >= 4) {
            unsigned char count[4];
            ReadAt(source, body, count, 4);
            chunks.factFrames = Reader{count, 4, chunks.bigEndian}.U32(0);
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            // RF64 keeps the real size elsewhere and writes all ones here; a cut file stops
            // short: either way the samples run to the end of what is there.
            chunks.dataOffset = body;
            chunks.dataSize = std::min(size, available);
            haveData = true;
        }
        // After a chunk that claims to run past the end, there is no place to look for another
        // header.
        if (size > available) {
            break;
        }
        // Chunks start on even offsets: a body at 20 with size 5 puts the next header at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return chunks;
}

}  // namespace engine
