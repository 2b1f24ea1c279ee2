// wav through libsndfile, read from our byte source; RIFF, RIFX and RF64 wave files are taken.
// What libsndfile does not do right is done here: the last ADPCM block when it is cut short
// (MS-ADPCM: decoded by ms_adpcm.h and played after libsndfile's frames; IMA: libsndfile's
// frames are cut to what the block holds), and 64-bit integer samples, which libsndfile
// refuses.
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/decoder.h"
#include "engine/downmix.h"
#include "engine/id3_block.h"
#include "engine/ms_adpcm.h"
#include "engine/wave_chunks.h"

namespace engine {
namespace {

// The five Vio functions let libsndfile use a ByteSource as its file: user is the pointer OpenWav
// gives to sf_open_virtual, and the source's cursor serves as the file position.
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

// A mask of 0 stands for none given, whether the chunks could not be read or the file has no mask.
StereoMix MixOf(int channels, const std::optional<WaveChunks>& chunks) {
    return MixFor(WaveSpeakers(channels, chunks ? chunks->channelMask : 0));
}

// Plays one run of frames from two places: those below libraryFrames through libsndfile, then
// those in tail, with position counting over both. libsndfile holds a raw pointer to *source, so
// the destructor body closes file before the members are destroyed.
struct WavDecoder final : Decoder {
    std::unique_ptr<ByteSource> source;
    SNDFILE* file = nullptr;
    StereoMix mix;
    uint64_t libraryFrames = 0;  // what libsndfile gives
    std::vector<float> tail;     // frames after those, interleaved as in the file
    uint64_t position = 0;       // the next frame to give
    std::vector<float> scratch;

    ~WavDecoder() override {
        if (file != nullptr) {
            sf_close(file);
        }
    }

    uint64_t TailFrames() const { return tail.size() / static_cast<size_t>(mix.channels); }

    // One call can cross the join: with libraryFrames 1000, position 900 and 256 frames wanted,
    // 100 come from libsndfile and up to 156 from the tail. The result may be less than asked, and
    // is 0 at the end.
    size_t Read(float* stereo, size_t frames) override {
        size_t done = 0;
        if (position < libraryFrames) {
            size_t want = static_cast<size_t>(std::min<uint64_t>(frames, libraryFrames - position));
            size_t got = 0;
            // Two channels are read straight into the caller's buffer; other counts go through
            // scratch and the mix.
            if (mix.channels == 2) {
                got = static_cast<size_t>(
                    sf_readf_float(file, stereo, static_cast<sf_count_t>(want)));
            } else {
                scratch.resize(want * static_cast<size_t>(mix.channels));
                got = static_cast<size_t>(
                    sf_readf_float(file, scratch.data(), static_cast<sf_count_t>(want)));
                MixToStereo(scratch.data(), mix, stereo, got);
            }
            // A read that gives nothing ends libsndfile's part early: the jump to libraryFrames
            // lets the tail follow instead of repeating that read.
            position = got == 0 ? libraryFrames : position + got;
            done = got;
        }
        uint64_t intoTail = position - libraryFrames;
        if (done < frames && position >= libraryFrames && intoTail < TailFrames()) {
            size_t take =
                static_cast<size_t>(std::min<uint64_t>(frames - done, TailFrames() - intoTail));
            MixToStereo(tail.data() + intoTail * static_cast<size_t>(mix.channels), mix,
                        stereo + 2 * done, take);
            position += take;
            done += take;
        }
        return done;
    }

    // A target in the tail leaves libsndfile at libraryFrames, and position alone tells Read how
    // far into the tail to go. The place just after the last frame is accepted. When sf_seek
    // fails, position stays as it was.
    bool Seek(uint64_t frame) override {
        if (frame > libraryFrames + TailFrames()) {
            return false;
        }
        auto target = static_cast<sf_count_t>(std::min(frame, libraryFrames));
        if (sf_seek(file, target, SEEK_SET) < 0) {
            return false;
        }
        position = frame;
        return true;
    }
};

// An MS-ADPCM file whose data ends in a block cut short: that block's frames, decoded here, when
// libsndfile has given exactly the whole blocks before it.
std::vector<float> AdpcmTail(ByteSource& source, const WaveChunks& chunks, uint64_t libraryFrames) {
    if (chunks.format != kWaveMsAdpcm || chunks.blockAlign == 0 || chunks.samplesPerBlock == 0) {
        return {};
    }
    uint64_t blocks = chunks.dataSize / chunks.blockAlign;
    size_t rest = static_cast<size_t>(chunks.dataSize % chunks.blockAlign);
    // With 2500 bytes of data in blocks of 1024 bytes and 1012 frames, there are 2 whole blocks
    // and 452 bytes over: the tail is made only if libsndfile counted 2024 frames. After any other
    // count it could repeat or skip sound.
    if (rest == 0 || libraryFrames != blocks * chunks.samplesPerBlock) {
        return {};
    }
    std::vector<unsigned char> block(rest);
    if (ReadAt(source, chunks.dataOffset + blocks * chunks.blockAlign, block.data(), rest) !=
        rest) {
        return {};
    }
    const std::vector<int16_t>& coefficients =
        chunks.adpcmCoefficients.empty() ? kMsAdpcmStandardCoefficients : chunks.adpcmCoefficients;
    std::vector<int16_t> samples = DecodeMsAdpcmBlock(block.data(), rest, chunks.channels,
                                                      coefficients, chunks.samplesPerBlock);
    std::vector<float> tail(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Brings 16-bit samples to the scale of libsndfile's floats: -32768 becomes -1.0 and 16384
        // becomes 0.5.
        tail[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    return tail;
}

// libsndfile decodes an IMA ADPCM block cut short at the end of the data as if it were whole,
// giving noise after the bytes that are there: of that block, only the frames its bytes hold
// are kept (one in its header, 4 bytes a channel; then two a byte in mono, and eight for each
// 4 bytes a channel beyond).
uint64_t ImaAdpcmFrames(const WaveChunks& chunks, uint64_t libraryFrames) {
    if (chunks.format != kWaveImaAdpcm || chunks.blockAlign == 0 || chunks.samplesPerBlock == 0 ||
        chunks.channels == 0) {
        return libraryFrames;
    }
    uint64_t blocks = chunks.dataSize / chunks.blockAlign;
    uint64_t rest = chunks.dataSize % chunks.blockAlign;
    // The cut is made only when libsndfile's count is exactly one block more than the whole ones;
    // any other count is returned unchanged.
    if (rest == 0 || libraryFrames != (blocks + 1) * chunks.samplesPerBlock) {
        return libraryFrames;
    }
    uint64_t header = 4u * chunks.channels;
    uint64_t partial = 0;
    if (rest >= header) {
        // With 100 bytes left, mono gives 1 + 96 * 2 = 193 frames; stereo, with its 8-byte header,
        // gives 1 + 92 / 8 * 8 = 89, as the integer division drops an incomplete group. Less than
        // a header gives 0.
        partial = 1 + (chunks.channels == 1 ? (rest - header) * 2 : (rest - header) / header * 8);
    }
    return blocks * chunks.samplesPerBlock + std::min<uint64_t>(partial, chunks.samplesPerBlock);
}

// 64-bit signed integer samples, full scale 2^63, little- or big-endian as the file is.
struct Int64Decoder final : Decoder {
    std::unique_ptr<ByteSource> source;
    WaveChunks chunks;
    StereoMix mix;
    uint64_t frames = 0;
    uint64_t position = 0;
    std::vector<unsigned char> bytes;
    std::vector<float> samples;

    // Reads by offset from position and not from the cursor. Seek and the count added here keep
    // position at or below frames, so the subtraction cannot wrap.
    size_t Read(float* stereo, size_t wanted) override {
        const size_t frameBytes = chunks.blockAlign;
        size_t count = static_cast<size_t>(std::min<uint64_t>(wanted, frames - position));
        bytes.resize(count * frameBytes);
        // ReadAt may give less than asked; the division drops an incomplete last frame.
        count =
            ReadAt(*source, chunks.dataOffset + position * frameBytes, bytes.data(), bytes.size()) /
            frameBytes;
        samples.resize(count * chunks.channels);
        for (size_t i = 0; i < samples.size(); ++i) {
            uint64_t value = 0;
            for (size_t b = 0; b < 8; ++b) {
                // The most significant byte goes in first: index 0 in a big-endian file, index 7
                // otherwise. A value of 0x4000000000000000 then becomes 2^62 * 2^-63 = 0.5.
                size_t index = chunks.bigEndian ? b : 7 - b;
                value = (value << 8) | bytes[8 * i + index];
            }
            samples[i] =
                static_cast<float>(static_cast<double>(static_cast<int64_t>(value)) * 0x1p-63);
        }
        MixToStereo(samples.data(), mix, stereo, count);
        position += count;
        return count;
    }

    bool Seek(uint64_t frame) override {
        if (frame > frames) {
            return false;
        }
        position = frame;
        return true;
    }
};

// Takes source only on success; on nullptr the caller still holds it. The blockAlign test ensures
// 8 bytes a sample, which the indexing in Read relies on, and rules out a zero divisor for
// dataSize.
std::unique_ptr<OpenedFile> OpenInt64(std::unique_ptr<ByteSource>& source,
                                      const WaveChunks& chunks) {
    bool integer = chunks.format == kWavePcm && chunks.bitsPerSample == 64;
    if (!integer || chunks.channels < 1 || chunks.blockAlign != 8u * chunks.channels ||
        chunks.rate < 1000 || chunks.rate > 768000) {
        return nullptr;
    }
    auto decoder = std::make_unique<Int64Decoder>();
    decoder->chunks = chunks;
    decoder->mix = MixOf(chunks.channels, chunks);
    decoder->frames = chunks.dataSize / chunks.blockAlign;
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Wav;
    opened->rate = chunks.rate;
    opened->channels = chunks.channels > 2 ? 2u : chunks.channels;
    opened->lengthFrames = decoder->frames;
    decoder->source = std::move(source);
    opened->decoder = std::move(decoder);
    return opened;
}

}  // namespace

std::unique_ptr<OpenedFile> OpenWav(std::unique_ptr<ByteSource>& source) {
    if (!HasWaveMarks(*source)) {
        return nullptr;
    }
    std::optional<WaveChunks> chunks = ReadWaveChunks(*source);
    static SF_VIRTUAL_IO io = {VioLength, VioSeek, VioRead, VioWrite, VioTell};
    auto decoder = std::make_unique<WavDecoder>();
    decoder->source = std::move(source);
    // libsndfile reads from the cursor, which has to be at the first byte when it opens the file.
    decoder->source->cursor = 0;
    SF_INFO info{};
    decoder->file = sf_open_virtual(&io, SFM_READ, &info, decoder->source.get());
    if (decoder->file == nullptr) {
        // The source goes back to the caller's pointer first, so that OpenInt64 can take it from
        // there.
        source = std::move(decoder->source);
        if (chunks) {
            return OpenInt64(source, *chunks);
        }
        return nullptr;
    }
    int major = info.format & SF_FORMAT_TYPEMASK;
    bool wave = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
    if (!wave || info.channels < 1 || info.samplerate < 1000 || info.samplerate > 768000 ||
        info.frames < 0) {
        return nullptr;
    }
    decoder->mix = MixOf(info.channels, chunks);
    decoder->libraryFrames = static_cast<uint64_t>(info.frames);
    // The block figures are trusted only when both readings agree on the channels, since the tail
    // is interleaved by the chunk's count.
    if (chunks && chunks->channels == info.channels) {
        decoder->libraryFrames = ImaAdpcmFrames(*chunks, decoder->libraryFrames);
        decoder->tail = AdpcmTail(*decoder->source, *chunks, decoder->libraryFrames);
    }
    auto opened = std::make_unique<OpenedFile>();
    opened->kind = DecoderKind::Wav;
    opened->rate = static_cast<uint32_t>(info.samplerate);
    opened->channels = info.channels > 2 ? 2u : static_cast<uint32_t>(info.channels);
    opened->lengthFrames = decoder->libraryFrames + decoder->TailFrames();
    TextTags tags;
    // sf_get_string gives null for a tag the file lacks, and std::string must not be built from
    // null.
    auto text = [&](int kind) {
        const char* s = sf_get_string(decoder->file, kind);
        return std::string(s == nullptr ? "" : s);
    };
    tags.title = text(SF_STR_TITLE);
    tags.artist = text(SF_STR_ARTIST);
    tags.album = text(SF_STR_ALBUM);
    tags.year = text(SF_STR_DATE);
    opened->id3Block = BuildId3Block(tags);
    opened->decoder = std::move(decoder);
    return opened;
}

}  // namespace engine
