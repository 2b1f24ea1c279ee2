// Ogg Vorbis through libvorbisfile, read from our byte source.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/decoder.h"
#include "engine/downmix.h"
#include "engine/id3_block.h"

namespace engine {
namespace {

size_t CbRead(void* out, size_t size, size_t count, void* user) {
    if (size == 0) {
        return 0;
    }
    return ReadNext(*static_cast<ByteSource*>(user), out, size * count) / size;
}
int CbSeek(void* user, ogg_int64_t offset, int whence) {
    return SeekCursor(*static_cast<ByteSource*>(user), offset, whence) < 0 ? -1 : 0;
}
long CbTell(void* user) {
    return static_cast<long>(static_cast<ByteSource*>(user)->cursor);
}

struct OggDecoder final : Decoder {
    std::unique_ptr<ByteSource> source;
    OggVorbis_File file{};
    bool opened = false;
    StereoMix mix;           // for more than two channels, in Vorbis order
    ogg_int64_t length = 0;  // frames, as decoding yields them
    std::vector<float> scratch;

    ~OggDecoder() override {
        if (opened) {
            ov_clear(&file);
        }
    }

    size_t Read(float* stereo, size_t frames) override {
        size_t done = 0;
        while (done < frames) {
            float** planes = nullptr;
            int section = 0;
            long got = ov_read_float(&file, &planes, static_cast<int>(frames - done), &section);
            if (got == OV_HOLE) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            vorbis_info* info = ov_info(&file, -1);
            int channels = info == nullptr ? 0 : info->channels;
            if (channels < 1) {
                break;
            }
            auto count = static_cast<size_t>(got);
            float* out = stereo + 2 * done;
            done += count;
            if (channels <= 2) {
                const float* right = planes[channels - 1];
                for (size_t i = 0; i < count; ++i) {
                    out[2 * i] = planes[0][i];
                    out[2 * i + 1] = right[i];
                }
                continue;
            }
            if (mix.channels != channels) {
                mix = MixFor(VorbisSpeakers(channels));
            }
            scratch.resize(count * static_cast<size_t>(channels));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    scratch[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                        planes[c][i];
                }
            }
            MixToStereo(scratch.data(), mix, out, count);
        }
        return done;
    }

    // Not ov_pcm_seek: its page bisection never ends on some damaged files. Here a fixed
    // number of raw byte seeks finds a page at or before the frame, and decoding forward from
    // it lands on the frame exactly; every step is bounded by the file size.
    bool Seek(uint64_t frame) override {
        auto target = static_cast<ogg_int64_t>(frame);
        if (target > length) {
            return false;
        }
        ogg_int64_t low = 0;
        ogg_int64_t high = ov_raw_total(&file, -1);
        ogg_int64_t lowFrame = 0;
        vorbis_info* info = ov_info(&file, -1);
        ogg_int64_t closeEnough = info == nullptr ? 0 : info->rate;  // a second to decode
        for (int step = 0; step < kSeekSteps && high - low > kPageBytes; ++step) {
            ogg_int64_t middle = low + (high - low) / 2;
            ogg_int64_t at = ov_raw_seek(&file, middle) == 0 ? ov_pcm_tell(&file) : -1;
            if (at < 0 || at > target) {
                high = middle;
                continue;
            }
            low = middle;
            lowFrame = at;
            if (target - at <= closeEnough) {
                break;
            }
        }
        if (ov_raw_seek(&file, low) != 0 || ov_pcm_tell(&file) != lowFrame) {
            if (ov_raw_seek(&file, 0) != 0) {
                return false;
            }
            lowFrame = ov_pcm_tell(&file);
            if (lowFrame < 0 || lowFrame > target) {
                return false;
            }
        }
        return Skip(target - lowFrame);
    }

    // Decodes and drops `frames`; false when the file ends first.
    bool Skip(ogg_int64_t frames) {
        while (frames > 0) {
            float** planes = nullptr;
            int section = 0;
            int want = frames > 4096 ? 4096 : static_cast<int>(frames);
            long got = ov_read_float(&file, &planes, want, &section);
            if (got == OV_HOLE) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            frames -= got;
        }
        return true;
    }

    static constexpr int kSeekSteps = 48;
    static constexpr ogg_int64_t kPageBytes = 4096;
};

// The end of a stream is looked for in this much of the file's end, then four times as much,
// up to the limit (a page is at most 65,307 bytes).
constexpr uint64_t kTailWindow = 16 * 1024;
constexpr uint64_t kMaxTailWindow = 1024 * 1024;
// A file whose last page is further from its end than this is taken for no Ogg file.
constexpr uint64_t kMaxTrailingBytes = 8 * 1024 * 1024;

struct TailPacket {
    long blocksize;          // vorbis_packet_blocksize: < 0 for a header packet
    ogg_int64_t granulepos;  // set on the last packet that ends on a page
    bool endOfStream;
};

// The packets of stream `serial` that start and end in the last `window` bytes, with the
// pages found by libogg (marks and checksums).
std::vector<TailPacket> PacketsNearEnd(ByteSource& source, long serial, vorbis_info* info,
                                       uint64_t window) {
    uint64_t start = source.size > window ? source.size - window : 0;
    auto size = static_cast<size_t>(source.size - start);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));
    std::vector<TailPacket> packets;
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
    if (buffer != nullptr) {
        ogg_sync_wrote(&sync, static_cast<long>(ReadAt(source, start, buffer, size)));
        ogg_page page;
        long skipped = 0;
        while ((skipped = ogg_sync_pageseek(&sync, &page)) != 0) {
            if (skipped < 0 || ogg_page_serialno(&page) != serial) {
                continue;
            }
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            int got = 0;
            while ((got = ogg_stream_packetout(&stream, &packet)) != 0) {
                if (got > 0) {
                    packets.push_back({vorbis_packet_blocksize(info, &packet), packet.granulepos,
                                       packet.e_o_s != 0});
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return packets;
}

// How far decoding really goes past the last granule position, in frames (negative when it
// stops short); nullopt when the end cannot be read.
//
// The last page's granule position says where the samples end, but it may overstate that (some
// early encoders wrote such files) or understate it by more than the last packet holds, and
// libvorbis gives what the packets hold either way. So the count starts at the granule position
// of the page before the last, which is trusted, and adds the frames each later packet yields,
// (previous block + this block) / 4 as Vorbis defines, without decoding any audio; at the end
// of the stream libvorbis trims the last packet to the granule position, by at most what that
// packet holds. A window at the end is read, and grows only while it holds too few pages.
std::optional<ogg_int64_t> EndCorrection(OggDecoder& decoder) {
    OggVorbis_File& file = decoder.file;
    int last = static_cast<int>(ov_streams(&file)) - 1;
    vorbis_info* info = ov_info(&file, last);
    long serial = ov_serialnumber(&file, last);
    for (uint64_t window = kTailWindow;; window *= 4) {
        std::vector<TailPacket> packets = PacketsNearEnd(*decoder.source, serial, info, window);
        std::vector<size_t> marked;
        for (size_t i = 0; i < packets.size(); ++i) {
            if (packets[i].granulepos != -1) {
                marked.push_back(i);
            }
        }
        // Positions past 2^53 frames (six thousand years) are damage, and would overflow below.
        bool sane = std::all_of(marked.begin(), marked.end(), [&](size_t i) {
            return packets[i].granulepos >= 0 && packets[i].granulepos < (ogg_int64_t{1} << 53);
        });
        if (!sane) {
            return std::nullopt;
        }
        if (marked.size() >= 2 && packets[marked[marked.size() - 2]].blocksize > 0) {
            size_t from = marked[marked.size() - 2];
            ogg_int64_t position = packets[from].granulepos;
            for (size_t i = from + 1; i < packets.size(); ++i) {
                if (packets[i].blocksize <= 0) {
                    return std::nullopt;
                }
                position += (packets[i - 1].blocksize + packets[i].blocksize) / 4;
            }
            const TailPacket& end = packets.back();
            ogg_int64_t stated = packets[marked.back()].granulepos;
            if (end.endOfStream && end.granulepos != -1 && position > end.granulepos) {
                position -= std::min<ogg_int64_t>(
                    position - end.granulepos,
                    (packets[packets.size() - 2].blocksize + end.blocksize) / 4);
            }
            return position - stated;
        }
        if (window >= decoder.source->size || window >= kMaxTailWindow) {
            return std::nullopt;
        }
    }
}

// Where the last page in the last `limit` bytes ends; nullopt when they hold none. The window
// read grows from the tail window, as a page usually ends the file.
std::optional<uint64_t> EndOfLastPage(ByteSource& source, uint64_t limit) {
    for (uint64_t window = kTailWindow;; window *= 4) {
        window = std::min({window, limit, source.size});
        const uint64_t start = source.size - window;
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        std::optional<uint64_t> end;
        if (char* buffer = ogg_sync_buffer(&sync, static_cast<long>(window)); buffer != nullptr) {
            ogg_sync_wrote(&sync, static_cast<long>(ReadAt(source, start, buffer, window)));
            ogg_page page;
            uint64_t at = start;
            long step = 0;
            while ((step = ogg_sync_pageseek(&sync, &page)) != 0) {
                at += static_cast<uint64_t>(step > 0 ? step : -step);
                end = step > 0 ? std::optional(at) : end;
            }
        }
        ogg_sync_clear(&sync);
        if (end || window == limit || window == source.size) {
            return end;
        }
    }
}

}  // namespace

std::unique_ptr<OpenedFile> OpenOgg(std::unique_ptr<ByteSource>& source) {
    unsigned char head[4];
    if (ReadAt(*source, 0, head, 4) != 4 || std::memcmp(head, "OggS", 4) != 0) {
        return nullptr;
    }
    // libvorbisfile finds the last page by stepping back from the end a chunk at a time and
    // reading forward to the end after each step: time grows with the square of what follows
    // that page (gigabytes of it held a probe for hours). It sees the file up to that page only.
    const std::optional<uint64_t> end = EndOfLastPage(*source, kMaxTrailingBytes);
    if (!end) {
        return nullptr;
    }
    source->size = *end;
    auto decoder = std::make_unique<OggDecoder>();
    decoder->source = std::move(source);
    decoder->source->cursor = 0;
    ov_callbacks callbacks{CbRead, CbSeek, nullptr, CbTell};
    if (ov_open_callbacks(decoder->source.get(), &decoder->file, nullptr, 0, callbacks) != 0) {
        return nullptr;
    }
    decoder->opened = true;
    vorbis_info* info = ov_info(&decoder->file, -1);
    ogg_int64_t total = ov_pcm_total(&decoder->file, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1000 || info->rate > 768000 ||
        total < 0 || ov_seekable(&decoder->file) == 0) {
        return nullptr;
    }
    // A stream too short for a trusted position before its last page keeps the stated length.
    ogg_int64_t length = 0;
    if (__builtin_add_overflow(total, EndCorrection(*decoder).value_or(0), &length)) {
        length = total;
    }
    length = std::max<ogg_int64_t>(length, 0);
    decoder->length = length;
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Ogg;
    opened->rate = static_cast<uint32_t>(info->rate);
    opened->channels = info->channels > 2 ? 2u : static_cast<uint32_t>(info->channels);
    opened->lengthFrames = static_cast<uint64_t>(length);
    vorbis_comment* comment = ov_comment(&decoder->file, -1);
    if (comment != nullptr) {
        auto query = [&](const char* key) {
            char* value = vorbis_comment_query(comment, key, 0);
            return std::string(value == nullptr ? "" : value);
        };
        TextTags tags{query("TITLE"), query("ARTIST"), query("ALBUM"), query("DATE")};
        opened->id3Block = BuildId3Block(tags);
    }
    opened->decoder = std::move(decoder);
    return opened;
}

}  // namespace engine
