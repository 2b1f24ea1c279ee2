// Decode throughput of our stream path (decode, resample where needed, the ring between the
// decoding thread and the callback, mix with volume and pan, 16-bit output) against the raw
// library decoding the same file alone (and, for a file at another rate, libsoxr resampling it
// to 44.1 kHz as ours does), in times real time per second of CPU time (so that other work on
// a shared machine does not count). Best of five runs each, ours and raw taking turns.
#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>
#include <soxr.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "bench/engine/bench_files.h"
#include "bench/engine/raw_mpg123.h"
#include "engine/byte_source.h"
#include "engine/decoder.h"
#include "engine/mixer.h"
#include "engine/pipeline.h"
#include "engine/ring_buffer.h"

namespace {

constexpr uint32_t kRate = 44100;

// Gives seconds of audio decoded; the caller times it.
double OurPath(const std::string& path, bool music) {
    // The stages take turns in one thread here: Produce fills the ring, then blocks are read back,
    // mixed and converted. A file that does not open gives 0 seconds.
    auto source = engine::OpenFileSource(path.c_str(), 0, 0);
    auto opened = music ? engine::OpenMusicFile(std::move(source), kRate)
                        : engine::OpenStreamFile(std::move(source));
    if (opened == nullptr) {
        return 0;
    }
    engine::Pipeline pipeline;
    engine::StartPipeline(pipeline, std::move(opened->decoder), opened->rate, kRate,
                          opened->channels);
    engine::RingBuffer ring;
    engine::AllocateRing(ring, 16384);
    constexpr size_t kChunk = 2048;
    constexpr size_t kCallback = 1024;
    std::vector<float> produced(2 * kChunk);
    std::vector<float> taken(2 * kCallback);
    std::vector<float> mix(2 * kCallback);
    std::vector<int16_t> pcm(2 * kCallback);
    uint64_t frames = 0;
    bool ended = false;
    // After the inner loops at most 1023 frames stay in the ring until the end, and a refill needs
    // 2048 free. The ring therefore has to hold at least 3071 frames, or neither inner loop might
    // move and this one would spin.
    while (!ended || engine::RingFilled(ring) > 0) {
        while (!ended && engine::RingFree(ring) >= kChunk) {
            size_t made = engine::Produce(pipeline, produced.data(), kChunk);
            ended = made == 0;
            engine::RingWrite(ring, produced.data(), made);
        }
        // Until the end only whole blocks are taken; then the short tail goes too. With 2500
        // frames left at the end, the reads give 1024, 1024 and 452.
        while (engine::RingFilled(ring) >= kCallback || (ended && engine::RingFilled(ring) > 0)) {
            size_t got = engine::RingRead(ring, taken.data(), kCallback);
            std::fill(mix.begin(), mix.end(), 0.0f);
            engine::MixInto(mix.data(), taken.data(), got, kCallback, 0.7f, 0.7f, 0.0f, 0.0f);
            engine::ToPcm16(mix.data(), pcm.data(), 2 * kCallback);
            // Counts the frames read, not the block size: a 452-frame tail is converted as a full
            // 1024-frame block but adds only 452.
            frames += got;
        }
    }
    return static_cast<double>(frames) / kRate;
}

// libmpg123 decoding to float, then libsoxr at the quality our engine uses: the raw
// libraries' own path to 44.1 kHz, for files at another rate.
double RawMp3Resampled(const std::string& path) {
    engine_bench::RawMp3 mp3 = engine_bench::OpenRawMp3(path, engine_bench::RawMp3Output::Float);
    if (mp3.handle == nullptr) {
        return 0;
    }
    const int channels = mp3.channels;
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
    soxr_error_t error = nullptr;
    soxr_t resampler = soxr_create(static_cast<double>(mp3.rate), kRate,
                                   static_cast<unsigned>(channels), &error, &io, &quality, nullptr);
    std::vector<float> decoded(16384);
    // soxr_process is not asked how much input it took, so the output room must hold everything
    // one read can make. From 22.05 kHz mono, 16384 samples become about 32768, and there is room
    // for 4 * 16384 + 256 = 65792.
    std::vector<float> resampled(4 * decoded.size() + 256);
    const size_t roomFrames = resampled.size() / static_cast<size_t>(channels);
    size_t frames = 0;
    size_t bytes = 0;
    int result = MPG123_OK;
    do {
        result = mpg123_read(mp3.handle, reinterpret_cast<unsigned char*>(decoded.data()),
                             decoded.size() * sizeof(float), &bytes);
        // The read that ends the stream can still bring samples, so they are resampled before the
        // result is tested.
        size_t in = bytes / sizeof(float) / static_cast<size_t>(channels);
        if (in > 0) {  // no input at all would tell the resampler that the stream has ended
            size_t done = 0;
            soxr_process(resampler, decoded.data(), in, nullptr, resampled.data(), roomFrames,
                         &done);
            frames += done;
        }
    } while (result == MPG123_OK);
    size_t done = 0;
    // Null input tells soxr that the stream has ended. It then hands out what its filter held
    // back, and is called until nothing more comes; without this the last frames would be missing
    // from the count.
    do {
        soxr_process(resampler, nullptr, 0, nullptr, resampled.data(), roomFrames, &done);
        frames += done;
    } while (done > 0);
    soxr_delete(resampler);
    engine_bench::CloseRawMp3(mp3);
    return error == nullptr ? static_cast<double>(frames) / kRate : 0;
}

double RawMp3(const std::string& path) {
    engine_bench::RawMp3 mp3 = engine_bench::OpenRawMp3(path);
    if (mp3.handle == nullptr) {
        return 0;
    }
    std::vector<unsigned char> buffer(65536);
    size_t bytes = 0;
    size_t done = 0;
    while (mpg123_read(mp3.handle, buffer.data(), buffer.size(), &done) == MPG123_OK) {
        bytes += done;
    }
    // The read that ends the loop may have delivered bytes too, which the loop body did not add.
    bytes += done;
    engine_bench::CloseRawMp3(mp3);
    // A 16-bit sample takes 2 bytes: at 44100 Hz stereo a second is 176400 bytes, so 21168000
    // bytes are 120 s.
    return static_cast<double>(bytes) / (mp3.rate * mp3.channels * 2);
}

double RawOgg(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return 0;
    }
    vorbis_info* info = ov_info(&file, -1);
    // Worked out before ov_clear, which frees what info points to. The 2.0 matches the 2-byte
    // samples asked of ov_read.
    double bytesPerSecond = info->rate * info->channels * 2.0;
    std::vector<char> buffer(65536);
    int section = 0;
    size_t bytes = 0;
    long got = 0;
    // ov_read gives the bytes written, often far fewer than the buffer holds, 0 at the end and a
    // negative code on an error; both of these stop the loop.
    while ((got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1,
                          &section)) > 0) {
        bytes += static_cast<size_t>(got);
    }
    ov_clear(&file);
    return bytes / bytesPerSecond;
}

double RawWav(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return 0;
    }
    // sf_readf_short counts frames, so each needs one short per channel: 16384 * 2 = 32768 for
    // stereo.
    std::vector<short> buffer(16384 * static_cast<size_t>(info.channels));
    sf_count_t frames = 0;
    sf_count_t got = 0;
    while ((got = sf_readf_short(file, buffer.data(), 16384)) > 0) {
        frames += got;
    }
    sf_close(file);
    return static_cast<double>(frames) / info.samplerate;
}

double RawModule(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) {
        return 0;
    }
    std::vector<int16_t> buffer(2 * 1024);
    size_t frames = 0;
    size_t got = 0;
    // libopenmpt renders straight at kRate, so no resampling step follows. It plays the song once
    // by default and gives 0 after its end.
    while ((got = openmpt_module_read_interleaved_stereo(module, kRate, 1024, buffer.data())) > 0) {
        frames += got;
    }
    openmpt_module_destroy(module);
    return static_cast<double>(frames) / kRate;
}

// Seconds of audio per CPU second of one run.
double Throughput(const std::function<double()>& decode) {
    double start = engine_bench::CpuSeconds();
    double audio = decode();
    double cpu = engine_bench::CpuSeconds() - start;
    // Audio of 120 s in 0.4 s of CPU gives 300. A failed decode, or a run too short for the clock
    // to show, gives 0, which cannot beat a real result in main's maximum.
    return audio > 0 && cpu > 0 ? audio / cpu : 0;
}

}  // namespace

int main() {
    struct Case {
        const char* what;
        std::string path;
        bool music;
        std::function<double(const std::string&)> raw;
        const char* library;
    };
    // The files are found or made while this list is built, before any timing starts.
    std::vector<Case> cases = {
        {"mp3 44.1 kHz stereo 192k", engine_bench::LongFile("long.mp3"), false, RawMp3,
         "libmpg123"},
        {"mp3 22.05 kHz mono (resampled)", engine_bench::LongFile("long_22k.mp3"), false,
         RawMp3Resampled, "libmpg123 + libsoxr"},
        {"ogg 44.1 kHz stereo q5", engine_bench::LongFile("long.ogg"), false, RawOgg,
         "libvorbisfile"},
        {"wav 44.1 kHz stereo 16-bit", engine_bench::LongFile("long.wav"), false, RawWav,
         "libsndfile"},
        {"module", engine_bench::ModuleFile(), true, RawModule, "libopenmpt"},
    };
    std::printf("%-32s %12s %12s %8s  %s\n", "file", "ours (x rt)", "raw (x rt)", "ratio",
                "raw library");
    for (const Case& c : cases) {
        if (c.path.empty()) {
            std::printf("%-32s could not be made\n", c.what);
            continue;
        }
        double ours = 0;
        double raw = 0;
        for (int run = 0; run < 5; ++run) {
            ours = std::max(ours, Throughput([&] { return OurPath(c.path, c.music); }));
            raw = std::max(raw, Throughput([&] { return c.raw(c.path); }));
        }
        // The ratio compares the two best runs, which need not come from the same turn: 270
        // against 300 prints 0.90. A raw result of 0 prints 0.00 instead of dividing by zero.
        std::printf("%-32s %12.0f %12.0f %8.2f  %s (%s)\n", c.what, ours, raw,
                    raw > 0 ? ours / raw : 0.0, c.library, c.path.c_str());
    }
    std::printf("target: ratio >= 0.85\n");
    return 0;
}
