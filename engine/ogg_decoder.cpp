// Ogg Vorbis through libvorbisfile, read from our byte source.
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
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
            scratch.resize(count * static_cast<size_t>(channels));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    scratch[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                        planes[c][i];
                }
            }
            MixToStereo(scratch.data(), channels, out, count);
        }
        return done;
    }

    // Not ov_pcm_seek: its page bisection never ends on some damaged files. Here a fixed
    // number of raw byte seeks finds a page at or before the frame, and decoding forward from
    // it lands on the frame exactly; every step is bounded by the file size.
    bool Seek(uint64_t frame) override {
        auto target = static_cast<ogg_int64_t>(frame);
        if (target > ov_pcm_total(&file, -1)) {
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

}  // namespace

std::unique_ptr<OpenedFile> OpenOgg(std::unique_ptr<ByteSource>& source) {
    unsigned char head[4];
    if (ReadAt(*source, 0, head, 4) != 4 || std::memcmp(head, "OggS", 4) != 0) {
        return nullptr;
    }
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
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Ogg;
    opened->rate = static_cast<uint32_t>(info->rate);
    opened->channels = info->channels > 2 ? 2u : static_cast<uint32_t>(info->channels);
    opened->lengthFrames = static_cast<uint64_t>(total);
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
