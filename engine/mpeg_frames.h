// MPEG audio frame headers, to tell an mp3 from other data before any decoder sees it: a file
// counts as mp3 only where several frames follow each other exactly, so that a stray sync word
// in a module's sample data or in random bytes is never taken for the start of an mp3.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct MpegHeader {
    int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int layer = 0;    // 1..3
    int rate = 0;     // Hz
    int frameBytes = 0;
};

// The header in the 4 bytes at h; false when they are not a usable frame header.
bool ParseMpegHeader(const unsigned char* h, MpegHeader& header);

// Frames in a row, all of one version, layer and rate, needed to accept a start.
constexpr int kMpegChainFrames = 4;

// The first offset below `searchLimit` where kMpegChainFrames frames chain, or where at least
// two chain to exactly the end of the data (or to a trailing ID3v1 block) when `atEnd` says the
// buffer holds everything up to the end of the file; -1 when there is none.
int64_t FindMpegStart(const unsigned char* data, size_t size, size_t searchLimit, bool atEnd);

// Bytes of the ID3v2 tags at the start of data (0 when there is none); the size may run past
// `size`.
uint64_t Id3v2TagsSize(const unsigned char* data, size_t size);

}  // namespace engine
