// wav through libsndfile, read from our byte source; only RIFF/RF64 wave files are taken.
#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/decoder.h"
#include "engine/downmix.h"
#include "engine/id3_block.h"

namespace engine {
namespace {

sf_count_t VioLength(void* user) {
    return static_cast<sf_count_t>(static_cast<ByteSource*>(user)->size);
}
sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
    return SeekCursor(*static_cast<ByteSource*>(user), offset, whence);
}
sf_count_t VioRead(void* out, sf_count_t count, void* user) {
    return static_cast<sf_count_t>(
        ReadNext(*static_cast<ByteSource*>(user), out, static_cast<size_t>(count)));
}
sf_count_t VioWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t VioTell(void* user) {
    return static_cast<sf_count_t>(static_cast<ByteSource*>(user)->cursor);
}

struct WavDecoder final : Decoder {
    std::unique_ptr<ByteSource> source;
    SNDFILE* file = nullptr;
    int channels = 0;
    std::vector<float> scratch;

    ~WavDecoder() override {
        if (file != nullptr) {
            sf_close(file);
        }
    }

    size_t Read(float* stereo, size_t frames) override {
        if (channels == 2) {
            return static_cast<size_t>(
                sf_readf_float(file, stereo, static_cast<sf_count_t>(frames)));
        }
        scratch.resize(frames * static_cast<size_t>(channels));
        auto got = static_cast<size_t>(
            sf_readf_float(file, scratch.data(), static_cast<sf_count_t>(frames)));
        MixToStereo(scratch.data(), channels, stereo, got);
        return got;
    }

    bool Seek(uint64_t frame) override {
        return sf_seek(file, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
    }
};

bool HasWaveMarks(ByteSource& source) {
    unsigned char head[12];
    if (ReadAt(source, 0, head, sizeof head) != sizeof head) {
        return false;
    }
    bool riff = std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0;
    return riff && std::memcmp(head + 8, "WAVE", 4) == 0;
}

}  // namespace

std::unique_ptr<OpenedFile> OpenWav(std::unique_ptr<ByteSource>& source) {
    if (!HasWaveMarks(*source)) {
        return nullptr;
    }
    static SF_VIRTUAL_IO io = {VioLength, VioSeek, VioRead, VioWrite, VioTell};
    auto decoder = std::make_unique<WavDecoder>();
    decoder->source = std::move(source);
    decoder->source->cursor = 0;
    SF_INFO info{};
    decoder->file = sf_open_virtual(&io, SFM_READ, &info, decoder->source.get());
    if (decoder->file == nullptr) {
        source = std::move(decoder->source);
        return nullptr;
    }
    int major = info.format & SF_FORMAT_TYPEMASK;
    bool wave = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
    if (!wave || info.channels < 1 || info.samplerate < 1000 || info.samplerate > 768000 ||
        info.frames < 0) {
        return nullptr;
    }
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Wav;
    opened->rate = static_cast<uint32_t>(info.samplerate);
    opened->channels = info.channels > 2 ? 2u : static_cast<uint32_t>(info.channels);
    opened->lengthFrames = static_cast<uint64_t>(info.frames);
    TextTags tags;
    auto text = [&](int kind) {
        const char* s = sf_get_string(decoder->file, kind);
        return std::string(s == nullptr ? "" : s);
    };
    tags.title = text(SF_STR_TITLE);
    tags.artist = text(SF_STR_ARTIST);
    tags.album = text(SF_STR_ALBUM);
    tags.year = text(SF_STR_DATE);
    opened->id3Block = BuildId3Block(tags);
    decoder->channels = info.channels;
    opened->decoder = std::move(decoder);
    return opened;
}

}  // namespace engine
