/*
 * Feeds made-up packet facts one at a time to CountPacket and compares each answer with a table of
 * what libvorbis yields. No audio is decoded: a packet is just its block size, granule position,
 * number and end-of-stream mark. One VorbisFrameCount per case carries the state from step to
 * step, so the frames expected of a step depend on the steps before it and on their order.
 */
#include "engine/vorbis_frame_count.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CountPacket;
using engine::VorbisFrameCount;
using engine::VorbisPacketFacts;

constexpr long kShort = 256;
constexpr long kLong = 2048;
constexpr int64_t kNone = -1;

// One packet and the answer expected for it. A block yields a quarter of the block before it plus
// a quarter of its own: 2048 after 2048 gives 512 + 512 = 1024, and 256 after 2048 gives 512 + 64
// = 576.
struct Step {
    long blocksize;
    int64_t granulepos;
    bool endOfStream;
    uint64_t frames;  // the packet yields
    // True where a stated position equals the count carried on from an earlier one. The first
    // position after a start sets the count, so it does not match.
    bool matched;
};

struct Case {
    const char* what;
    VorbisFrameCount start;
    // Three header packets, numbered 0 to 2, come before a Vorbis stream's audio, hence the usual
    // 3. A count begun by CountFrom at packet 7 goes on with 8 to stay in sequence.
    int64_t firstPacket;
    std::vector<Step> steps;
    int64_t gapBefore = -1;  // a packet lost before this step
};

// What libvorbis yields packet by packet as vorbisfile decodes a stream: overlaps, trims at
// the start and at the end, positions taken at their word in between.
TEST(VorbisFrameCount, YieldsWhatLibvorbisYieldsPacketByPacket) {
    // In the end trim the count reaches 4096 while the stated end is 3500, so 596 of the last 1024
    // frames go and 428 stay. After a gap the count restarts at the packet that follows, so a
    // position of 100 one block later cuts 1024 to 100.
    const Case cases[] = {
        {"a stream from zero: nothing from the first block, then half of each long one",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 2048, false, 1024, false},
          {kLong, 3072, false, 1024, true}}},
        {"long and short blocks overlap by a quarter of each",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kShort, kNone, false, 576, false},
          {kShort, kNone, false, 128, false},
          {kLong, 1280, false, 576, false}}},
        {"a start offset trims nothing",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, 10000, false, 1024, false},
          {kLong, 11024, false, 1024, true}}},
        {"a trimmed start loses what the position leaves out of the packet that states it",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 1500, false, 476, false}}},
        {"but never more than that packet yields",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, kNone, false, 1024, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 500, false, 0, false},
          {kLong, 1524, false, 1024, true}}},
        {"the end is trimmed to the stated position",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 2048, false, 1024, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 3500, true, 428, false}}},
        {"by at most what the last packet yields",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, 1024, false, 1024, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 1100, true, 0, false}}},
        {"a stated end past the packets trims nothing",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, 1024, false, 1024, false},
          {kLong, 90000, true, 1024, false}}},
        {"a position off the count midway is taken without changing a frame",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, 1024, false, 1024, false},
          {kLong, 50000, false, 1024, false},
          {kLong, 51024, false, 1024, true}}},
        {"a count started midway goes on in step",
         engine::CountFrom(kLong, 10000, 7),
         8,
         {{kShort, kNone, false, 576, false}, {kShort, 10704, false, 128, true}}},
        {"a lost packet starts the count again: the next position may trim",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, 1024, false, 1024, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 100, false, 100, false}},
         2},
        {"a packet that is no block is passed over and breaks the sequence",
         {},
         3,
         {{kLong, kNone, false, 0, false},
          {kLong, 1024, false, 1024, false},
          {0, kNone, false, 0, false},
          {kLong, kNone, false, 1024, false},
          {kLong, 500, false, 500, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VorbisFrameCount count = c.start;
        int64_t number = c.firstPacket;
        uint64_t total = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            // The comparison adds 1 at the step the gap precedes: gapBefore 2 numbers the packets
            // 3, 4, 6, 7. The default of -1 equals no index.
            number += static_cast<int64_t>(i) == c.gapBefore;
            engine::CountedPacket counted = CountPacket(
                count,
                VorbisPacketFacts{step.blocksize, step.granulepos, number++, step.endOfStream});
            EXPECT_EQ(counted.frames, step.frames);
            EXPECT_EQ(counted.matched, step.matched);
            EXPECT_EQ(counted.taken, step.blocksize > 0);
            total += step.frames;
        }
        // The total leaves out the position a count started from: from 10000, blocks of 576 and
        // 128 frames still make 704.
        EXPECT_EQ(count.frames, total);
    }
}

}  // namespace
