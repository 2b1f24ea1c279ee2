// 1. Each link's pages are read from where decoding starts it, every packet counted as
//    libvorbis yields it, until two granule positions in a row agree with the count (a start
//    offset, a muxer's jump or a trimmed start are behind by then): the head.
// 2. The link's last pages are read the same way, from the first granule position there that
//    agrees with the one before it to the end: the tail. The stated end is only what the
//    count makes of it.
// 3. Between the two the granule positions are taken at their word. A link whose positions
//    agree nowhere near its ends (early encoders ran ahead of their samples), or too short to
//    have both, is counted through all its pages.
// Wherever pages were read, each is a seek point; in the part left unread, seeks read pages
// there.
#include "engine/ogg_link_map.h"

#include <vorbis/codec.h>

#include <algorithm>

#include "engine/vorbis_frame_count.h"

namespace engine {
namespace {

constexpr uint64_t kChunkBytes = 16 * 1024;
// The head and the tail are looked for this far from the first block and the end (a video
// stream muxed in may hold a few megabytes between two audio pages); the tail's window grows
// from its start.
constexpr uint64_t kTailWindow = 16 * 1024;
constexpr uint64_t kMaxEndBytes = 4 * 1024 * 1024;
// A link this large with no agreeing positions near its ends keeps what its last page states
// rather than be read through at every probe.
constexpr uint64_t kMaxCountedBytes = 64 * 1024 * 1024;
// Positions past 2^53 frames (six thousand years) are damage.
constexpr int64_t kMaxFrames = int64_t{1} << 53;
constexpr int kSeekSteps = 48;
constexpr uint64_t kPageBytes = 4096;

// The pages lying whole in [from, to), in order, each with its offset, until `visit` says
// false.
template <typename Visit>
void ForEachPage(ByteSource& source, uint64_t from, uint64_t to, Visit&& visit) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    uint64_t fed = from;
    uint64_t at = from;
    for (;;) {
        ogg_page page;
        long step = ogg_sync_pageseek(&sync, &page);
        if (step < 0) {
            at += static_cast<uint64_t>(-step);
            continue;
        }
        if (step > 0) {
            if (!visit(page, at)) {
                break;
            }
            at += static_cast<uint64_t>(step);
            continue;
        }
        if (fed >= to) {
            break;
        }
        auto want = static_cast<size_t>(std::min(kChunkBytes, to - fed));
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(want));
        size_t got = buffer == nullptr ? 0 : ReadAt(source, fed, buffer, want);
        if (got == 0) {
            break;
        }
        ogg_sync_wrote(&sync, static_cast<long>(got));
        fed += got;
    }
    ogg_sync_clear(&sync);
}

// Packets that begin on the page and end on it: what a stream started at this page gets.
int FreshPackets(const ogg_page& page) {
    int ends = 0;
    int segments = page.header[26];
    for (int i = 0; i < segments; ++i) {
        ends += page.header[27 + i] < 255;
    }
    return std::max(0, ends - (ogg_page_continued(&page) != 0 && ends > 0 ? 1 : 0));
}

// One page of the link's stream, counted.
struct PageCount {
    int64_t granulepos = -1;
    bool endOfStream = false;
    bool matched = false;  // its last packet's granule position agrees with the count
    // A raw seek to the page restarts decoding at the first packet begun on it; when the frames
    // after that are the frames a straight decode yields there, the count after that packet.
    std::optional<uint64_t> resume;
    uint64_t afterResume = 0;  // what decoding yields from there to the page's end
    // Its last packet, when a block: a count may start after it.
    std::optional<VorbisPacketFacts> last;
};

PageCount TakePage(ogg_stream_state& stream, VorbisFrameCount& count, vorbis_info* info,
                   ogg_page& page) {
    PageCount taken;
    taken.granulepos = ogg_page_granulepos(&page);
    taken.endOfStream = ogg_page_eos(&page) != 0;
    ogg_stream_pagein(&stream, &page);
    std::vector<VorbisPacketFacts> packets;
    bool hole = false;
    ogg_packet packet;
    int got = 0;
    while ((got = ogg_stream_packetout(&stream, &packet)) != 0) {
        if (got < 0) {
            hole = true;
            continue;
        }
        packets.push_back({vorbis_packet_blocksize(info, &packet), packet.granulepos,
                           packet.packetno, packet.e_o_s != 0});
    }
    // The packets before the first one begun here continue one from an earlier page.
    const int fresh = FreshPackets(page);
    const auto skipped = static_cast<long>(packets.size()) - fresh;
    bool resumable = !hole && fresh > 0 && (skipped == 0 || skipped == 1) &&
                     taken.granulepos != -1 && !taken.endOfStream;
    int64_t afterRestart = 0;  // what libvorbis counts from a restart at that packet
    for (size_t i = 0; i < packets.size(); ++i) {
        CountedPacket counted = CountPacket(count, packets[i]);
        taken.matched = counted.matched;
        if (static_cast<long>(i) < skipped) {
            continue;
        }
        resumable = resumable && counted.taken;
        if (static_cast<long>(i) == skipped) {
            taken.resume = count.frames;
        } else {
            afterRestart += (packets[i - 1].blocksize + packets[i].blocksize) / 4;
        }
    }
    // A restart counts from zero; past the page's position it would trim what a straight
    // decode keeps.
    if (!resumable || afterRestart > taken.granulepos) {
        taken.resume.reset();
    }
    taken.afterResume = static_cast<uint64_t>(afterRestart);
    if (!packets.empty() && packets.back().blocksize > 0) {
        taken.last = packets.back();
    }
    return taken;
}

struct Stream {
    ogg_stream_state state;
    explicit Stream(long serial) { ogg_stream_init(&state, static_cast<int>(serial)); }
    ~Stream() { ogg_stream_clear(&state); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

// The link read from its start: to its end, or (head) to the first page whose position agrees
// with the count that reached it, looked for as far as the end window from its first block.
struct Scan {
    bool wholeLink = false;
    bool agreed = false;
    uint64_t agreedAt = 0;  // that page's offset
    int64_t agreedGranule = 0;
    VorbisFrameCount count;
    std::vector<OggSeekPoint> points;  // frames counted from the link's start
};

Scan ScanLink(ByteSource& source, const OggLink& link, vorbis_info* info, bool head) {
    Scan scan;
    Stream stream(link.serial);
    bool positioned = false;        // past the page of the link's first granule position
    std::optional<uint64_t> audio;  // where its first block is: the head is looked for from there
    bool stopped = false;
    ForEachPage(source, link.begin, link.end, [&](ogg_page& page, uint64_t offset) {
        if (ogg_page_serialno(&page) != link.serial) {
            return true;
        }
        if (head && audio && offset - *audio > kMaxEndBytes) {
            stopped = true;
            return false;
        }
        PageCount taken = TakePage(stream.state, scan.count, info, page);
        if (positioned && taken.resume) {
            scan.points.push_back({offset, *taken.resume});
        }
        if (positioned && head && taken.matched && !taken.endOfStream) {
            scan.agreed = true;
            scan.agreedAt = offset;
            scan.agreedGranule = taken.granulepos;
            stopped = true;
            return false;
        }
        positioned = positioned || scan.count.granule != -1;
        if (!audio && scan.count.lastPacket != -1) {
            audio = offset;
        }
        return true;
    });
    scan.wholeLink = !stopped;
    return scan;
}

// The link's end read from a page whose position agrees with the one before it.
struct Tail {
    uint64_t agreedAt = 0;
    int64_t agreedGranule = 0;
    uint64_t framesAfter = 0;
    std::vector<std::pair<uint64_t, int64_t>> points;  // offset, frames after the agreed page's end
};

std::optional<Tail> ReadTail(ByteSource& source, const OggLink& link, vorbis_info* info) {
    for (uint64_t window = kTailWindow;; window *= 4) {
        const uint64_t from = link.end - std::min(window, link.end - link.begin);
        Stream stream(link.serial);
        std::optional<VorbisFrameCount> count;
        std::optional<Tail> tail;
        uint64_t framesAtAgreed = 0;
        std::vector<std::pair<uint64_t, uint64_t>> resumes;
        ForEachPage(source, from, link.end, [&](ogg_page& page, uint64_t offset) {
            if (ogg_page_serialno(&page) != link.serial) {
                return true;
            }
            if (!count) {
                VorbisFrameCount scratch;
                PageCount taken = TakePage(stream.state, scratch, info, page);
                if (taken.last && taken.last->granulepos != -1) {
                    count = CountFrom(taken.last->blocksize, taken.last->granulepos,
                                      taken.last->packetno);
                }
                return true;
            }
            PageCount taken = TakePage(stream.state, *count, info, page);
            if (taken.resume) {
                resumes.emplace_back(offset, *taken.resume);
            }
            if (!tail && taken.matched) {
                tail = Tail{offset, taken.granulepos, 0, {}};
                framesAtAgreed = count->frames;
                std::erase_if(resumes, [&](const auto& r) { return r.first < offset; });
            }
            return true;
        });
        if (tail) {
            tail->framesAfter = count->frames - framesAtAgreed;
            for (const auto& [offset, frames] : resumes) {
                tail->points.emplace_back(offset, static_cast<int64_t>(frames - framesAtAgreed));
            }
            return tail;
        }
        if (from == link.begin || window >= kMaxEndBytes) {
            return std::nullopt;
        }
    }
}

bool Sane(int64_t granule) {
    return granule >= 0 && granule < kMaxFrames;
}

void Measure(ByteSource& source, OggVorbis_File& file, vorbis_info* info, OggLink& link) {
    auto counted = [&](const Scan& scan) {
        link.frames = scan.count.frames;
        for (OggSeekPoint point : scan.points) {
            link.points.push_back({point.offset, link.firstFrame + point.frame});
        }
    };
    const Scan head = ScanLink(source, link, info, true);
    if (head.wholeLink) {
        return counted(head);
    }
    std::optional<Tail> tail = head.agreed ? ReadTail(source, link, info) : std::nullopt;
    if (tail && head.agreedAt <= tail->agreedAt && Sane(head.agreedGranule) &&
        Sane(tail->agreedGranule) && head.agreedGranule <= tail->agreedGranule) {
        counted(head);
        link.frames +=
            static_cast<uint64_t>(tail->agreedGranule - head.agreedGranule) + tail->framesAfter;
        link.gapAfter = link.points.size() - 1;
        link.gapFrom = head.agreedAt;
        link.gapShift =
            static_cast<int64_t>(link.firstFrame + head.count.frames) - head.agreedGranule;
        for (const auto& [offset, after] : tail->points) {
            const int64_t frame = tail->agreedGranule + link.gapShift + after;
            if (frame >= static_cast<int64_t>(link.points.back().frame)) {
                link.points.push_back({offset, static_cast<uint64_t>(frame)});
            }
        }
        return;
    }
    if (link.end - link.begin <= kMaxCountedBytes) {
        return counted(ScanLink(source, link, info, false));
    }
    // Too large to read through: what vorbisfile states, sought as if positions counted from 0.
    link.frames = static_cast<uint64_t>(std::max<ogg_int64_t>(ov_pcm_total(&file, link.index), 0));
    link.gapAfter = 0;
    link.gapFrom = link.begin;
    link.gapShift = static_cast<int64_t>(link.firstFrame);
}

// The first page at or after `from` (and before `to`) that a seek may start at, with its frame
// as the unread part's positions give it.
std::optional<OggSeekPoint> GapPoint(ByteSource& source, vorbis_info* info, const OggLink& link,
                                     uint64_t from, uint64_t to) {
    std::optional<OggSeekPoint> found;
    ForEachPage(source, from, to, [&](ogg_page& page, uint64_t offset) {
        if (ogg_page_serialno(&page) != link.serial) {
            return true;
        }
        Stream stream(link.serial);
        VorbisFrameCount count;
        PageCount taken = TakePage(stream.state, count, info, page);
        if (!taken.resume || !Sane(taken.granulepos)) {
            return true;
        }
        const int64_t frame =
            taken.granulepos + link.gapShift - static_cast<int64_t>(taken.afterResume);
        if (frame >= 0) {
            found = OggSeekPoint{offset, static_cast<uint64_t>(frame)};
        }
        return !found;
    });
    return found;
}

}  // namespace

std::vector<OggLink> MapOggLinks(ByteSource& source, OggVorbis_File& file) {
    std::vector<OggLink> links;
    const long streams = ov_streams(&file);
    uint64_t begin = 0;
    uint64_t firstFrame = 0;
    for (int i = 0; i < streams; ++i) {
        vorbis_info* info = ov_info(&file, i);
        const ogg_int64_t bytes = ov_raw_total(&file, i);
        if (info == nullptr || info->codec_setup == nullptr || info->channels < 1 || bytes < 0) {
            break;  // decoding stops at a link it cannot set up
        }
        OggLink link;
        link.index = i;
        link.serial = ov_serialnumber(&file, i);
        const uint64_t end = i + 1 == streams ? source.size : std::min(source.size, begin + bytes);
        // vorbisfile's open leaves decoding after the first link's headers (a packet sharing
        // their last page is never decoded); it decodes a later link whole.
        const ogg_int64_t data = i == 0 ? file.dataoffsets[0] : static_cast<ogg_int64_t>(begin);
        if (data < static_cast<ogg_int64_t>(begin) || static_cast<uint64_t>(data) > end) {
            break;
        }
        link.begin = static_cast<uint64_t>(data);
        link.end = end;
        link.firstFrame = firstFrame;
        link.points.push_back({link.begin, firstFrame});
        Measure(source, file, info, link);
        link.frames = std::min<uint64_t>(link.frames, kMaxFrames - firstFrame);
        firstFrame += link.frames;
        begin = end;
        links.push_back(std::move(link));
    }
    return links;
}

OggSeekPoint SeekPointFor(ByteSource& source, vorbis_info* info, const OggLink& link,
                          uint64_t frame) {
    auto after = std::upper_bound(link.points.begin(), link.points.end(), frame,
                                  [](uint64_t f, const OggSeekPoint& p) { return f < p.frame; });
    const size_t index =
        after == link.points.begin() ? 0 : static_cast<size_t>(after - link.points.begin()) - 1;
    OggSeekPoint best = link.points[index];
    if (link.gapAfter != index || info == nullptr) {
        return best;
    }
    uint64_t low = std::max(best.offset + 1, link.gapFrom);
    uint64_t high = index + 1 < link.points.size() ? link.points[index + 1].offset : link.end;
    const auto closeEnough = static_cast<uint64_t>(info->rate);  // a second to decode
    for (int step = 0; step < kSeekSteps && high > low + kPageBytes; ++step) {
        const uint64_t middle = low + (high - low) / 2;
        std::optional<OggSeekPoint> point = GapPoint(source, info, link, middle, high);
        if (!point || point->frame > frame || point->frame < best.frame) {
            high = middle;
            continue;
        }
        best = *point;
        low = point->offset + 1;
        if (frame - point->frame <= closeEnough) {
            break;
        }
    }
    return best;
}

}  // namespace engine
