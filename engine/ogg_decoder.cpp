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
#include "engine/ogg_link_map.h"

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
    StereoMix mix;        // for more than two channels, in Vorbis order
    uint64_t length = 0;  // frames, as decoding yields them
    std::vector<OggLink> links;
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

    // Not ov_pcm_seek: its page bisection never ends on some damaged files, and it trusts
    // granule positions. The link map gives a page at or before the frame in a bounded number
    // of page reads, and decoding forward from it lands on the frame exactly.
    bool Seek(uint64_t frame) override {
        if (frame > length) {
            return false;
        }
        const OggLink* link = &links.front();
        for (const OggLink& candidate : links) {
            if (candidate.firstFrame <= frame && (candidate.frames > 0 || frame == length)) {
                link = &candidate;
            }
        }
        OggSeekPoint point = SeekPointFor(*source, ov_info(&file, link->index), *link, frame);
        if (ov_raw_seek(&file, static_cast<ogg_int64_t>(point.offset)) != 0) {
            return false;
        }
        return Skip(static_cast<ogg_int64_t>(frame - point.frame));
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
};

// The last page is looked for in this much of the file's end, then four times as much, up to
// the limit.
constexpr uint64_t kTailWindow = 16 * 1024;
// A file whose last page is further from its end than this is taken for no Ogg file.
constexpr uint64_t kMaxTrailingBytes = 8 * 1024 * 1024;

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
    if (info == nullptr || info->channels < 1 || info->rate < 1000 || info->rate > 768000 ||
        ov_seekable(&decoder->file) == 0) {
        return nullptr;
    }
    decoder->links = MapOggLinks(*decoder->source, decoder->file);
    if (decoder->links.empty()) {
        return nullptr;
    }
    decoder->length =
        static_cast<ogg_int64_t>(decoder->links.back().firstFrame + decoder->links.back().frames);
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Ogg;
    opened->rate = static_cast<uint32_t>(info->rate);
    opened->channels = info->channels > 2 ? 2u : static_cast<uint32_t>(info->channels);
    opened->lengthFrames = decoder->length;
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
