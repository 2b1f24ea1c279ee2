// Ogg seeking inside the engine: exact on good files, bounded on damaged ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/byte_source.h"
#include "engine/decoder.h"
#include "engine_test_files.h"

namespace {

std::unique_ptr<engine::OpenedFile> Open(const std::string& path) {
    return engine::OpenStreamFile(engine::OpenFileSource(path.c_str(), 0, 0));
}

// Up to `frames` stereo frames from where the decoder stands.
std::vector<float> Decode(engine::Decoder& decoder, size_t frames) {
    std::vector<float> out(2 * frames);
    size_t got = 0;
    while (got < frames) {
        size_t made = decoder.Read(out.data() + 2 * got, frames - got);
        if (made == 0) {
            break;
        }
        got += made;
    }
    out.resize(2 * got);
    return out;
}

// A seek gives the very samples a straight decode gives at that frame, on either side of page
// and packet edges, at both ends, across a chain's links, and refuses frames past the end: in
// short files read whole, and in long ones read at their ends only, whose granule positions
// may not count the frames from zero (see decoder_output_test.cpp).
TEST(OggSeekTest, LandsOnTheExactFrame) {
    for (const char* name :
         {"ogg_vorbis.ogg", "ogg_48k_mono.ogg", "ogg_long.ogg", "ogg_video_muxed.ogg",
          "ogg_start_trimmed.ogg", "ogg_granules_ahead.ogg", "ogg_chained.ogg", "ogg_truncated.ogg",
          "ogg_audio_on_header_page.ogg"}) {
        SCOPED_TRACE(name);
        auto opened = Open(engine_test::FixturePath(name));
        ASSERT_NE(opened, nullptr);
        uint64_t length = opened->lengthFrames;
        std::vector<float> whole = Decode(*opened->decoder, length + 1);
        ASSERT_EQ(whole.size(), 2 * length);
        std::vector<uint64_t> frames = {
            length / 2,   0,         1, 1023, 4097, 20000, length / 3 + 17, length - 30000,
            length - 700, length - 1};
        if (uint64_t link = engine_test::ManifestFor(name).linkFrames; link > 0) {
            frames.insert(frames.end(), {link - 1, link, link + 1, link + 5000});
        }
        for (uint64_t frame : frames) {
            if (frame >= length) {
                continue;
            }
            SCOPED_TRACE(frame);
            ASSERT_TRUE(opened->decoder->Seek(frame));
            std::vector<float> part = Decode(*opened->decoder, 600);
            ASSERT_EQ(part.size(), 2 * std::min<uint64_t>(600, length - frame));
            std::vector<float> expected(whole.begin() + 2 * frame,
                                        whole.begin() + 2 * frame + part.size());
            EXPECT_EQ(part, expected);
        }
        EXPECT_TRUE(opened->decoder->Seek(length));
        EXPECT_TRUE(Decode(*opened->decoder, 16).empty());
        EXPECT_FALSE(opened->decoder->Seek(length + 1));
    }
}

// A file damaged in its middle (a page lost, a granule position far past the end) that still
// has a length: every seek returns (this test's time limit catches a hang), and decoding goes
// on from it, never giving more than the length leaves after the frame asked for. A seek that
// lands short of its frame, as libvorbisfile's own does on this file, gives more.
TEST(OggSeekTest, DamagedFileSeeksReturn) {
    auto opened = Open(engine_test::FixturePath("ogg_damaged.ogg"));
    ASSERT_NE(opened, nullptr);
    uint64_t length = opened->lengthFrames;
    ASSERT_GT(length, 44100u) << "the damaged file lost its length";
    for (uint64_t frame :
         {length / 2, length / 4, uint64_t{0}, 3 * length / 4, length - 1000, length / 3, length}) {
        SCOPED_TRACE(frame);
        if (!opened->decoder->Seek(frame)) {
            continue;  // the damage may leave a frame out of reach; the seek still returned
        }
        size_t after = Decode(*opened->decoder, length).size() / 2;
        EXPECT_LE(after, length - frame);
        if (frame < length) {
            EXPECT_GT(after, 0u) << "nothing decodes after a seek that succeeded";
        }
    }
    EXPECT_FALSE(opened->decoder->Seek(length + 9));
}

}  // namespace
