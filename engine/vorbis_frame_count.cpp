/*
 * Keeps a running account of a stream, one packet at a time. CountPacket takes a packet's facts,
 * moves the caller's VorbisFrameCount on and gives the frames that packet adds after trimming.
 * Packets have to come in stream order, because a yield depends on the block before it. CountFrom
 * builds the same state for a start in mid-stream, so that the next packet already yields frames.
 */
#include "engine/vorbis_frame_count.h"

#include <algorithm>

namespace engine {
namespace {

// Granule positions are any 64 bits a file holds; libvorbis's arithmetic on them wraps.
int64_t Plus(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t Minus(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

}  // namespace

CountedPacket CountPacket(VorbisFrameCount& count, const VorbisPacketFacts& packet) {
    CountedPacket counted;
    if (packet.blocksize <= 0) {
        return counted;
    }
    counted.taken = true;
    // A break forgets position and sample count but keeps previousBlock, so the packet after a gap
    // still yields frames.
    if (count.lastPacket == -1 || Plus(count.lastPacket, 1) != packet.packetno) {
        count.granule = -1;
        count.sampleCount = -1;
    }
    count.lastPacket = packet.packetno;
    const int64_t produced =
        count.previousBlock < 0 ? 0 : (count.previousBlock + packet.blocksize) / 4;
    count.previousBlock = packet.blocksize;
    int64_t available = produced;
    count.sampleCount = count.sampleCount == -1 ? 0 : count.sampleCount + produced;
    if (count.granule == -1) {
        if (packet.granulepos != -1) {
            count.granule = packet.granulepos;
            if (count.sampleCount > count.granule) {
                // With 1000 samples counted and a first position of 600, extra is 400: a packet
                // that produced 576 frames gives 176, one that produced 256 gives none.
                const int64_t extra = std::max<int64_t>(Minus(count.sampleCount, count.granule), 0);
                available -= std::min(extra, available);
            }
        }
    } else {
        count.granule = Plus(count.granule, produced);
        if (packet.granulepos != -1) {
            counted.matched = count.granule == packet.granulepos;
            if (!counted.matched && packet.endOfStream && count.granule > packet.granulepos) {
                const int64_t extra = std::max<int64_t>(Minus(count.granule, packet.granulepos), 0);
                available -= std::min(extra, available);
            }
            count.granule = packet.granulepos;
        }
    }
    counted.frames = static_cast<uint64_t>(available);
    count.frames += counted.frames;
    return counted;
}

VorbisFrameCount CountFrom(long blocksize, int64_t granulepos, int64_t packetno) {
    VorbisFrameCount count;
    count.previousBlock = blocksize;
    count.sampleCount = 0;
    count.granule = granulepos;
    count.lastPacket = packetno;
    return count;
}

}  // namespace engine
