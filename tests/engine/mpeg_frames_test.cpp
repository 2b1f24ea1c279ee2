/*
 * Checks how mp3 data is recognised: a four-byte header is decoded, a chain of such headers marks
 * where the audio starts, and ID3v2 tags in front are measured so that they can be skipped. The
 * chain cases use buffers that hold bare headers at frame distances with zeros between them,
 * because no audio is decoded here. Random buffers then show that stray sync words do not pass.
 */
#include "engine/mpeg_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using engine::FindMpegStart;
using engine::Id3v2TagsSize;
using engine::MpegHeader;
using engine::ParseMpegHeader;

// MPEG-1 layer III, 128 kbit/s, 44100 Hz, no padding: 417-byte frames.
constexpr unsigned char kFrame44k[4] = {0xFF, 0xFB, 0x90, 0x00};
// The same at 48000 Hz: 384-byte frames.
constexpr unsigned char kFrame48k[4] = {0xFF, 0xFB, 0x94, 0x00};

// Writes just the four header bytes of each frame and leaves the rest as it was. The vector must
// already reach the end of the last header: four frames of 417 bytes from 0 put headers at 0, 417,
// 834 and 1251.
void PutFrames(std::vector<unsigned char>& data, size_t at, const unsigned char* header, int count,
               size_t frameBytes) {
    for (int i = 0; i < count; ++i) {
        std::memcpy(data.data() + at + i * frameBytes, header, 4);
    }
}

TEST(MpegFrames, ParsesHeadersAndRefusesReservedValues) {
    struct Case {
        unsigned char header[4];
        bool ok;
        int version, layer, rate, bytes;
    };
    // A layer III frame of MPEG-1 has 144 * bitrate / rate bytes, rounded down: 144 * 128000 /
    // 44100 gives 417, and padding adds one. MPEG-2 uses 72 in place of 144, so 72 * 64000 / 22050
    // gives 208.
    const Case cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, true, 1, 3, 44100, 417},
        {{0xFF, 0xFB, 0x92, 0x00}, true, 1, 3, 44100, 418},  // padding
        {{0xFF, 0xF3, 0x80, 0xC0}, true, 2, 3, 22050, 208},  // MPEG-2, 64 kbit/s
        {{0xFF, 0xFD, 0x90, 0x00}, true, 1, 2, 44100, 522},  // layer II: 160 kbit/s
        {{0xFF, 0xFB, 0x00, 0x00}, false, 0, 0, 0, 0},       // free format
        {{0xFF, 0xFB, 0xF0, 0x00}, false, 0, 0, 0, 0},       // bad bitrate
        {{0xFF, 0xFB, 0x9C, 0x00}, false, 0, 0, 0, 0},       // reserved rate
        {{0xFF, 0xEB, 0x90, 0x00}, false, 0, 0, 0, 0},       // reserved version
        {{0xFF, 0xF9, 0x90, 0x00}, false, 0, 0, 0, 0},       // reserved layer
        {{0xFF, 0xFB, 0x90, 0x02}, false, 0, 0, 0, 0},       // reserved emphasis
        {{0xFE, 0xFB, 0x90, 0x00}, false, 0, 0, 0, 0},       // no sync
    };
    for (const Case& c : cases) {
        MpegHeader header;
        bool ok = ParseMpegHeader(c.header, header);
        // The casts print the bytes as numbers; unsigned char would be streamed as characters.
        ASSERT_EQ(ok, c.ok) << int(c.header[1]) << " " << int(c.header[2]);
        if (ok) {
            EXPECT_EQ(header.version, c.version);
            EXPECT_EQ(header.layer, c.layer);
            EXPECT_EQ(header.rate, c.rate);
            EXPECT_EQ(header.frameBytes, c.bytes);
        }
    }
}

TEST(MpegFrames, AcceptsOnlyChainsOfFrames) {
    struct Case {
        const char* what;
        size_t start;  // where the frames go
        int frames;
        bool mixRates;  // the third frame at another rate
        size_t size;    // data size
        bool atEnd;
        int64_t found;
    };
    // Away from the end of the file four matching headers are needed. At the end two are enough,
    // provided that the second frame stops exactly at the last byte and atEnd says that nothing
    // follows.
    const Case cases[] = {
        {"four frames at the start", 0, 4, false, 4000, false, 0},
        {"after junk", 100, 4, false, 4000, false, 100},
        {"three frames are not enough", 0, 3, false, 4000, false, -1},
        {"a change of rate breaks the chain", 0, 4, true, 4000, false, -1},
        {"two frames to the exact end", 0, 2, false, 2 * 417, true, 0},
        {"two frames to the end, but the file goes on", 0, 2, false, 2 * 417, false, -1},
        {"one frame to the end", 0, 1, false, 417, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zeros hold no sync word, so only the headers placed below can start a frame.
        std::vector<unsigned char> data(c.size, 0);
        PutFrames(data, c.start, kFrame44k, c.frames, 417);
        if (c.mixRates) {
            // Replaces the third header, at 834 when the frames start at 0, so only two frames of
            // the same rate remain in a row.
            std::memcpy(data.data() + c.start + 2 * 417, kFrame48k, 4);
        }
        EXPECT_EQ(FindMpegStart(data.data(), data.size(), data.size(), c.atEnd), c.found);
    }
}

TEST(MpegFrames, TwoFramesThenAnId3v1BlockEndTheFile) {
    // The frames end at byte 834 and the last 128 bytes are the block. It has to count as the end
    // of the audio, or two frames would be too few.
    std::vector<unsigned char> data(2 * 417 + 128, 0);
    PutFrames(data, 0, kFrame44k, 2, 417);
    std::memcpy(data.data() + 2 * 417, "TAG", 3);
    EXPECT_EQ(FindMpegStart(data.data(), data.size(), data.size(), true), 0);
}

// Random data is full of sync words: none of fifty 64 KB buffers of it passes for an mp3.
TEST(MpegFrames, RandomDataHasNoStart) {
    // The fixed seed gives the same buffers on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 50; ++round) {
        std::vector<unsigned char> data(65536);
        for (auto& byte : data) {
            byte = static_cast<unsigned char>(random());
        }
        ASSERT_EQ(FindMpegStart(data.data(), data.size(), data.size(), true), -1);
    }
}

TEST(MpegFrames, Id3v2TagsAreSkippedWholeWithFooterAndRepeats) {
    // Builds a ten-byte tag header and a body of zeros. ID3v2 sizes hold seven bits per byte, so
    // 300 is stored as 2 and 44 (2 * 128 + 44). Only the two low size bytes are filled, which
    // limits the body to 16383 bytes.
    auto tag = [](unsigned char flags, int body) {
        std::vector<unsigned char> bytes = {'I',
                                            'D',
                                            '3',
                                            4,
                                            0,
                                            flags,
                                            0,
                                            0,
                                            static_cast<unsigned char>(body >> 7),
                                            static_cast<unsigned char>(body & 0x7F)};
        bytes.resize(10 + body);
        return bytes;
    };
    std::vector<unsigned char> one = tag(0, 300);
    EXPECT_EQ(Id3v2TagsSize(one.data(), one.size()), 310u);
    // Flag 0x10 announces a ten-byte footer, which the stored size leaves out: 10 + 20 + 10 = 40.
    // The buffer has only 30 bytes, so the result follows the header and can be larger than the
    // data passed in.
    std::vector<unsigned char> footer = tag(0x10, 20);
    EXPECT_EQ(Id3v2TagsSize(footer.data(), footer.size()), 40u);
    std::vector<unsigned char> two = tag(0, 5);
    std::vector<unsigned char> second = tag(0, 7);
    two.insert(two.end(), second.begin(), second.end());
    // Tags in a row are added up: (10 + 5) + (10 + 7) = 32.
    EXPECT_EQ(Id3v2TagsSize(two.data(), two.size()), 32u);
    // A size byte with its top bit set is not valid in a tag, so nothing is skipped.
    const unsigned char bad[10] = {'I', 'D', '3', 3, 0, 0, 0x80, 0, 0, 0};
    EXPECT_EQ(Id3v2TagsSize(bad, sizeof bad), 0u);
    EXPECT_EQ(Id3v2TagsSize(kFrame44k, 4), 0u);
}

}  // namespace
