// Where an Ogg Vorbis file's frames are: for each logical stream of a chain (a link), the frames
// decoding yields from it and the pages a seek may start decoding from, found by reading pages,
// not by decoding. A file's granule positions may not say what its packets yield (an encoder's
// start offset, a muxer's, early encoders' positions that run ahead, a stated end past the
// last packet); the frames counted from the packets do.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/byte_source.h"

namespace engine {

// A page a raw seek may go to, and the frame (counted from the file's start) of the first
// sample decoding then yields.
struct OggSeekPoint {
    uint64_t offset = 0;
    uint64_t frame = 0;
};

struct OggLink {
    int index = 0;       // vorbisfile's link number
    long serial = 0;     // of its Vorbis stream; other streams' pages are passed over
    uint64_t begin = 0;  // bytes: where decoding it starts (past the first link's headers)
    uint64_t end = 0;    // bytes: just past its last page
    uint64_t firstFrame = 0;
    uint64_t frames = 0;  // what decoding yields from it
    // Frame-ordered; the first is the link's own start.
    std::vector<OggSeekPoint> points;
    // The pages between points[gapAfter] and points[gapAfter + 1] (or the end) were not read:
    // from gapFrom on there, a page's granule position plus gapShift is the frame after its
    // last packet.
    std::optional<size_t> gapAfter;
    uint64_t gapFrom = 0;
    int64_t gapShift = 0;
};

// The file's links as far as decoding reaches (it stops at a link it cannot set up), measured
// from `source` (the bytes `file` reads).
std::vector<OggLink> MapOggLinks(ByteSource& source, OggVorbis_File& file);

// The seek point nearest before `frame` inside `link`: in the unread part, found by reading a
// bounded number of pages.
OggSeekPoint SeekPointFor(ByteSource& source, vorbis_info* info, const OggLink& link,
                          uint64_t frame);

}  // namespace engine
