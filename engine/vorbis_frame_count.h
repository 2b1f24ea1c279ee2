// The frames libvorbis yields from a logical stream, worked out packet by packet from block
// sizes and granule positions alone, without decoding: the same account libvorbis keeps as
// vorbisfile feeds it packets, trims included.
//
// A block yields (previous block + this block) / 4 frames, the first after a restart none.
// At the first granule position after a restart or a break in packet numbers, a count of
// samples past that position is trimmed from the front, by at most what the packet yields; at
// a packet that ends the stream, what the running position passes the stated one is trimmed
// from the end, by at most the same. Elsewhere a granule position that disagrees with the
// running one replaces it and changes no frames.
#pragma once

#include <cstdint>

namespace engine {

struct VorbisPacketFacts {
    long blocksize = 0;        // vorbis_packet_blocksize; <= 0: not taken (header, damaged)
    int64_t granulepos = -1;   // set on the last packet that ends on a page
    int64_t packetno = 0;      // as libogg numbers them: a lost packet leaves a gap
    bool endOfStream = false;  // the last packet of a page marked as the stream's end
};

struct VorbisFrameCount {
    long previousBlock = -1;   // -1 after a restart: the next block yields nothing
    int64_t sampleCount = -1;  // since the last break in sequence, -1 before its first block
    int64_t granule = -1;      // where libvorbis takes the last block to end; -1 unknown
    int64_t lastPacket = -1;   // number of the last block taken
    uint64_t frames = 0;       // yielded so far
};

struct CountedPacket {
    uint64_t frames = 0;   // this packet yields
    bool taken = false;    // a block libvorbis takes in
    bool matched = false;  // its granule position is where the running count already was
};

CountedPacket CountPacket(VorbisFrameCount& count, const VorbisPacketFacts& packet);

// A count standing just after a block of `blocksize` at granule position `granulepos`, in
// step with it: for a count started in the middle of a stream.
VorbisFrameCount CountFrom(long blocksize, int64_t granulepos, int64_t packetno);

}  // namespace engine
